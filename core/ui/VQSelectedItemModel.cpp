/*
 * Binds the keys "id" and "name" to the two fields; the header's operator== compares through this
 * same table.
 */
#include "core/ui/VQSelectedItemModel.h"

const base::KeyTable<VQSelectedItemModel>& VQSelectedItemModel::keyTable() {
  static const base::KeyTable<VQSelectedItemModel> table{
      {"id", &VQSelectedItemModel::itemId},
      {"name", &VQSelectedItemModel::itemName},
  };
  return table;
}

/*
 * Maps the JSON keys id, name, ca, type and isSelected onto the channel fields; == compares
 * through the same table.
 */
#include "features/shared/VQChannelModel.h"

const base::KeyTable<VQChannelModel>& VQChannelModel::keyTable() {
  static const base::KeyTable<VQChannelModel> table{
      {"id", &VQChannelModel::cId},
      {"name", &VQChannelModel::title},
      {"ca", &VQChannelModel::ca},
      {"type", &VQChannelModel::type},
      {"isSelected", &VQChannelModel::isSelected},
  };
  return table;
}

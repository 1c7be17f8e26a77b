/*
 * Binds the four reply keys of a tabbed-list reader to the fields of the same names.
 */
#include "features/management/VQReadingSituationCellModel.h"

const base::KeyTable<VQReadingSituationCellModel>& VQReadingSituationCellModel::keyTable() {
  using M = VQReadingSituationCellModel;
  static const base::KeyTable<M> table{{"uid", &M::uid}, {"uname", &M::uname}, {"branch", &M::branch}, {"unit", &M::unit}};
  return table;
}

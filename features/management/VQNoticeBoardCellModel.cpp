/*
 * Maps each JSON key to its field; the same table reads a notice and also compares two notices,
 * since operator== goes through it.
 */
#include "features/management/VQNoticeBoardCellModel.h"

const base::KeyTable<VQNoticeBoardCellModel>& VQNoticeBoardCellModel::keyTable() {
  using M = VQNoticeBoardCellModel;
  static const base::KeyTable<M> table{{"ca", &M::ca},          {"id", &M::noticeID},       {"twoicon", &M::icon},
                                       {"title", &M::title},    {"type_name", &M::intro},   {"time", &M::timeStamp},
                                       {"browsed", &M::isRead}, {"type", &M::type},         {"createby", &M::publisherId}};
  return table;
}

/*
 * Maps each server key of a news list row to its field; operator== compares through this same
 * table.
 */
#include "features/shared/VQNewsCellModel.h"

// The table is built once, on the first call, and every later call shares it.
const base::KeyTable<VQNewsCellModel>& VQNewsCellModel::keyTable() {
  // isRead has no key: the server never sends the device's read mark.
  static const base::KeyTable<VQNewsCellModel> table{
      {"id", &VQNewsCellModel::newsID},
      {"img", &VQNewsCellModel::cover},
      {"title", &VQNewsCellModel::title},
      {"date", &VQNewsCellModel::date},
      {"origin", &VQNewsCellModel::origin},
      {"outurl", &VQNewsCellModel::url},
      {"stick", &VQNewsCellModel::isTop},
      {"comments_count", &VQNewsCellModel::numberOfComments},
      {"type", &VQNewsCellModel::type},
      {"pass", &VQNewsCellModel::checkStatus},
      {"type_name", &VQNewsCellModel::branch},
      {"type_color", &VQNewsCellModel::branchColor},
  };
  return table;
}

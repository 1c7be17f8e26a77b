/*
 * Pairs each wire key of a post with the member that holds it. operator== compares through this
 * table, so cellConfigDataModel has no key and two posts differing only there compare equal.
 */
#include "features/interaction/VQFriendCircleCellModel.h"

const base::KeyTable<VQFriendCircleCellModel>& VQFriendCircleCellModel::keyTable() {
  using M = VQFriendCircleCellModel;
  // This is a function-local static, built on the first call and shared by every later caller.
  static const base::KeyTable<M> table{
      {"mid", &M::mid},
      {"uid", &M::userId},
      {"favicon", &M::avatar},
      {"uname", &M::name},
      {"content", &M::content},
      {"img", &M::imageArray},
      {"location", &M::location},
      {"time", &M::time},
      {"zan", &M::likeArray},
      {"comment", &M::commentArray},
      {"type_id", &M::typeId},
      {"type_name", &M::typeName},
      {"anon", &M::anon},
      {"accept", &M::acceptance},
      {"my_accept", &M::my_accept},
      {"longitude", &M::longitude},
      {"latitude", &M::latitude},
      {"solution_num", &M::solution_num},
  };
  return table;
}

#include "features/interaction/VQFriendCircleAcceptListCellModel.h"

// Maps five reply keys to the optional fields. The measured heights have no key, so mapping leaves
// them at 0.
const base::KeyTable<VQFriendCircleAcceptListCellModel>& VQFriendCircleAcceptListCellModel::keyTable() {
  using M = VQFriendCircleAcceptListCellModel;
  static const base::KeyTable<M> table{
      {"uid", &M::uid}, {"uname", &M::uname}, {"favicon", &M::favicon}, {"unit", &M::unit}, {"branch", &M::branch},
  };
  return table;
}

/*
 * Maps the reply's keys onto the liked-person fields; gender has no key, so it stays empty.
 */
#include "features/interaction/VQFriendCircleLikedPeopleModel.h"

const base::KeyTable<VQFriendCircleLikedPeopleModel>& VQFriendCircleLikedPeopleModel::keyTable() {
  using M = VQFriendCircleLikedPeopleModel;
  // The table is built once, on first use.
  static const base::KeyTable<M> table{
      {"id", &M::likeId}, {"favicon", &M::avatar}, {"uid", &M::userId}, {"uname", &M::name}, {"special", &M::type},
  };
  return table;
}

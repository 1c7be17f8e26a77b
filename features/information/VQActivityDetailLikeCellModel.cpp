/*
 * Builds like-list rows. fromUser copies the current user's own fields into a row, and keyTable
 * maps a liker's reply keys onto the row's fields.
 */
#include "features/information/VQActivityDetailLikeCellModel.h"

#include "core/login/VQUserModel.h"

VQActivityDetailLikeCellModel VQActivityDetailLikeCellModel::fromUser(const VQUserModel& user) {
  VQActivityDetailLikeCellModel model;
  model.avatar = user.userAvatar;
  model.userId = user.userID;
  model.name = user.userName;
  model.gender = user.gender;
  model.type = user.userType;
  return model;
}

const base::KeyTable<VQActivityDetailLikeCellModel>& VQActivityDetailLikeCellModel::keyTable() {
  using M = VQActivityDetailLikeCellModel;
  // gender has no key here, so rows read from replies leave it empty.
  static const base::KeyTable<M> table{
      {"id", &M::likeId},
      {"favicon", &M::avatar},
      {"uid", &M::userId},
      {"name", &M::name},
      {"special", &M::type},
  };
  return table;
}

/*
 * Maps the wire keys of a solution reply onto the three model structs. Each table is a
 * function-local static, built on the first call and returned by reference after that. Keys not
 * listed in a table are not mapped into that model.
 */
#include "features/interaction/VQFriendCircleSolutionModels.h"

#include <limits>

const base::KeyTable<VQFriendCircleSolutionDetailHeaderViewModel>& VQFriendCircleSolutionDetailHeaderViewModel::keyTable() {
  using M = VQFriendCircleSolutionDetailHeaderViewModel;
  // "uid" appears in all three tables but feeds a different field in each; the header's counts are
  // taken from "praises" and "comments".
  static const base::KeyTable<M> table{
      {"uid", &M::userId}, {"name", &M::username},          {"favicon", &M::avatar},
      {"branch", &M::branch}, {"unit", &M::unit},           {"praises", &M::numberOfPraises},
      {"comments", &M::numberOfComments},
  };
  return table;
}

const base::KeyTable<VQFriendCircleSolutionDetailCellModel>& VQFriendCircleSolutionDetailCellModel::keyTable() {
  using M = VQFriendCircleSolutionDetailCellModel;
  static const base::KeyTable<M> table{
      {"img", &M::imageList}, {"content", &M::content}, {"mid", &M::mid},
      {"sid", &M::sid},       {"time", &M::time},       {"uid", &M::uid},
  };
  return table;
}

const base::KeyTable<VQFriendCircleSolutionDetailCommentCellModel>&
VQFriendCircleSolutionDetailCommentCellModel::keyTable() {
  using M = VQFriendCircleSolutionDetailCommentCellModel;
  // Comment replies carry a separate "re_" pair for the user being answered.
  static const base::KeyTable<M> table{
      {"id", &M::commentId},     {"uid", &M::userId},         {"re_uid", &M::re_userId}, {"uname", &M::uname},
      {"re_uname", &M::re_uname}, {"content", &M::content},   {"time", &M::time},
  };
  return table;
}


/*
 * Supplies the key tables that tie each JSON key of a post, its likes and its comments to a field.
 * The models' operator== compares through the same tables, so a field left out of a table is
 * neither read nor compared. Each table is a function-local static, built once on first use.
 */
#include "features/interaction/VQFriendCirclePostDetailModel.h"

const base::KeyTable<VQFriendCirclePostDetailLikeModel>& VQFriendCirclePostDetailLikeModel::keyTable() {
  using M = VQFriendCirclePostDetailLikeModel;
  static const base::KeyTable<M> table{{"uid", &M::uid}, {"uname", &M::uname}, {"favicon", &M::favicon}};
  return table;
}

const base::KeyTable<VQFriendCirclePostDetailCommentModel>& VQFriendCirclePostDetailCommentModel::keyTable() {
  using M = VQFriendCirclePostDetailCommentModel;
  // The layout fields, such as cellHeight and the layouts, are not listed, so two comments that
  // differ only in computed layout compare equal.
  static const base::KeyTable<M> table{
      {"id", &M::commentId},   {"uid", &M::uid},         {"re_uid", &M::re_uid},  {"uname", &M::uname},
      {"re_uname", &M::re_uname}, {"content", &M::content}, {"time", &M::time},   {"favicon", &M::avatar},
      {"accept", &M::acceptance}, {"special", &M::type},
  };
  return table;
}

const base::KeyTable<VQFriendCirclePostDetailModel>& VQFriendCirclePostDetailModel::keyTable() {
  using M = VQFriendCirclePostDetailModel;
  // The layout and view state (heights, isLiked, shortVideoCellStatus) are not listed, so a
  // recomputed post still equals its earlier copy.
  static const base::KeyTable<M> table{
      {"id", &M::mid},
      {"uid", &M::uid},
      {"location", &M::location},
      {"time", &M::time},
      {"browses", &M::browses},
      {"content", &M::content},
      {"uname", &M::uname},
      {"favicon", &M::favicon},
      {"img", &M::imageArray},
      {"zan", &M::likeArray},
      {"comment", &M::commentArray},
      {"type_id", &M::typeId},
      {"type_name", &M::typeName},
      {"pass", &M::pass},
      {"accept", &M::acceptance},
      {"my_accept", &M::my_accept},
      {"longitude", &M::longitude},
      {"latitude", &M::latitude},
      {"solution_num", &M::solution_num},
      {"video", &M::video},
      {"video_thumb", &M::video_thumb},
      {"video_type", &M::video_type},
      {"tags", &M::tagArray},
      {"zan_num_init", &M::likeLimitNum},
      {"zan_num", &M::zan_num},
  };
  return table;
}

// A thumbnail alone makes a post count as video, even without a video address. An absent string
// and an empty one both count as none.
bool VQFriendCirclePostDetailModel::isVideoType() const {
  return (video && !video->empty()) || (video_thumb && !video_thumb->empty());
}

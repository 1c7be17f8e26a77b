/*
 * Maps the server's JSON keys onto the friend-circle post models and turns a posts array into
 * shared post objects. Each model has one key table, a function-local static built on the first
 * call, and the models' operator== compares through that same table. The layout and view-state
 * fields are absent from every table, so they are never parsed and never take part in equality.
 */
#include "features/interaction/VQFriendCirclePostModel.h"

namespace {

// A present but empty text counts the same as an absent one.
bool nonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

const base::KeyTable<VQFriendCircleWebImageModel>& VQFriendCircleWebImageModel::keyTable() {
  using M = VQFriendCircleWebImageModel;
  static const base::KeyTable<M> table{
      {"img", &M::img}, {"sets", &M::sets}, {"width", &M::width}, {"height", &M::height}};
  return table;
}

const base::KeyTable<VQFriendCircleCellLikeModel>& VQFriendCircleCellLikeModel::keyTable() {
  using M = VQFriendCircleCellLikeModel;
  // Only two keys: a liker's uname goes straight into the plain string name rather than an
  // optional.
  static const base::KeyTable<M> table{{"uid", &M::userId}, {"uname", &M::name}};
  return table;
}

const base::KeyTable<VQFriendCircleCellCommentModel>& VQFriendCircleCellCommentModel::keyTable() {
  using M = VQFriendCircleCellCommentModel;
  // re_uid and re_uname describe the user being replied to, so commentToUserName is the target's
  // name, not the commenter's.
  static const base::KeyTable<M> table{
      {"id", &M::commentId},          {"uid", &M::userId},           {"re_uid", &M::replyId},
      {"uname", &M::commentUserName}, {"re_uname", &M::commentToUserName}, {"content", &M::content},
      {"accept", &M::acceptance},
  };
  return table;
}

const base::KeyTable<VQFriendCirclePostModel>& VQFriendCirclePostModel::keyTable() {
  using M = VQFriendCirclePostModel;
  static const base::KeyTable<M> table{
      {"mid", &M::mid},
      {"uid", &M::userId},
      {"favicon", &M::avatar},
      {"uname", &M::name},
      {"content", &M::content},
      {"img", &M::imageArray},
      {"location", &M::location},
      {"time", &M::time},
      {"browses", &M::browses},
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
      {"video", &M::video},
      {"video_thumb", &M::video_thumb},
      {"video_type", &M::video_type},
      {"tags", &M::tagArray},
      {"stick", &M::stick},
      {"zan_num", &M::zan_num},
      {"comment_num", &M::comment_num},
      {"zan_num_init", &M::likeLimitNum},
      {"comment_num_init", &M::commentLimitNum},
  };
  return table;
}

// Example: video "" with video_thumb "a.jpg" is still a video post, while "" for both is not.
bool VQFriendCirclePostModel::isVideoPost() const { return nonEmpty(video) || nonEmpty(video_thumb); }

std::vector<std::shared_ptr<VQFriendCirclePostModel>> friendCirclePostsFromArray(const base::Value& array) {
  std::vector<std::shared_ptr<VQFriendCirclePostModel>> posts;
  // Each model that modelsFromArray yields is moved into its own shared_ptr, keeping the order
  // modelsFromArray returns.
  for (auto& post : base::modelsFromArray<VQFriendCirclePostModel>(array)) {
    posts.push_back(std::make_shared<VQFriendCirclePostModel>(std::move(post)));
  }
  return posts;
}

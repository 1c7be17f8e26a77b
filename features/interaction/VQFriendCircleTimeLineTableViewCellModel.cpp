/*
 * Decides which row kind a timeline post takes and maps the reply's keys onto the post's fields.
 */
#include "features/interaction/VQFriendCircleTimeLineTableViewCellModel.h"

namespace {

// An absent string and an empty one both count as no value.
bool nonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

bool VQFriendCircleTimeLineTableViewCellModel::usesImageCell() const {
  // Any picture, or a non-empty video or thumbnail, picks the picture row; for example an empty
  // video with a set thumbnail still does.
  return !imageArray.empty() || nonEmpty(video) || nonEmpty(video_thumb);
}

const base::KeyTable<VQFriendCircleTimeLineTableViewCellModel>& VQFriendCircleTimeLineTableViewCellModel::keyTable() {
  using Model = VQFriendCircleTimeLineTableViewCellModel;
  // Built once on first use; the reply's "img" fills imageArray, and the layout fields have no
  // key, so no reply sets them.
  static const base::KeyTable<Model> table{
      {"mid", &Model::mid},           {"uid", &Model::uid},       {"uname", &Model::uname},
      {"favicon", &Model::favicon},   {"content", &Model::content}, {"location", &Model::location},
      {"time", &Model::time},         {"img", &Model::imageArray}, {"anon", &Model::anon},
      {"pass", &Model::pass},         {"accept", &Model::accept}, {"video", &Model::video},
      {"video_thumb", &Model::video_thumb},
  };
  return table;
}

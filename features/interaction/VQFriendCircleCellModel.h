#pragma once
// The earlier form of a feed post, kept beside the feed's own model: the first eighteen wire fields
// of a post under the same keys, and a layout companion that no row fills yet.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/interaction/VQFriendCirclePostModel.h"
#include "platform/base/ModelMapping.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/RichText.h"

struct VQFriendCircleCellConfigDataModel {
  double cellHeight = 0;
  double contentRealHeight = 0;
  double contentOneLineHeight = 0;
  double imageViewHeight = 0;
  gfx::Size likeStringSize;
  std::vector<gfx::Size> commentSizeArray;
  gfx::Size commentListViewSize;
  std::optional<ui::RichText> contentAttributedString;
  std::optional<ui::RichText> likeAttributedString;
  std::vector<ui::RichText> commentStringArray;
  bool isShowMoreContentStatus = false;
  bool isLiked = false;
};

struct VQFriendCircleCellModel {
  std::optional<std::string> mid;       // "mid"
  std::optional<std::string> userId;    // "uid"
  std::optional<std::string> avatar;    // "favicon"
  std::optional<std::string> name;      // "uname"
  std::optional<std::string> content;   // "content"
  std::vector<VQFriendCircleWebImageModel> imageArray;       // "img"
  std::optional<std::string> location;  // "location"
  std::optional<std::string> time;      // "time"
  std::vector<VQFriendCircleCellLikeModel> likeArray;        // "zan"
  std::vector<VQFriendCircleCellCommentModel> commentArray;  // "comment"
  std::optional<std::string> typeId;    // "type_id"
  std::optional<std::string> typeName;  // "type_name"
  std::optional<std::string> anon;      // "anon"
  std::optional<std::string> acceptance;    // "accept"
  std::optional<std::string> my_accept;     // "my_accept"
  std::optional<std::string> longitude;     // "longitude"
  std::optional<std::string> latitude;      // "latitude"
  std::optional<std::string> solution_num;  // "solution_num"

  // Never read from JSON.
  std::shared_ptr<VQFriendCircleCellConfigDataModel> cellConfigDataModel;

  static const base::KeyTable<VQFriendCircleCellModel>& keyTable();
  bool operator==(const VQFriendCircleCellModel& other) const { return keyTable().equal(*this, other); }
};

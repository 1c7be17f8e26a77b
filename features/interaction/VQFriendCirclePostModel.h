#pragma once
// One friend-circle post as a "Moments/List" answer sends it, with the layout its rows compute once
// (texts, layouts, heights) and a few view states. The picture, liker and comment models belong to
// it; the picture model is shared with the timeline and the post screens. Every wire field is kept
// as the server's text ("1"/"0" flags and decimal counts stay texts); a key the object lacks leaves
// its field absent, which the rows read like an empty value.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/interaction/VQChannelCompactGridModel.h"
#include "platform/base/ModelMapping.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextLayout.h"

struct VQFriendCircleWebImageModel {
  std::optional<std::string> img;     // "img": thumbnail
  std::optional<std::string> sets;    // "sets": full-size picture
  std::optional<std::string> width;   // "width": pixels as text; "0" or absent: not given
  std::optional<std::string> height;  // "height"

  static const base::KeyTable<VQFriendCircleWebImageModel>& keyTable();
  bool operator==(const VQFriendCircleWebImageModel& other) const { return keyTable().equal(*this, other); }
};

struct VQFriendCircleCellLikeModel {
  std::optional<std::string> userId;  // "uid"
  std::string name;                   // "uname"; a JSON null reads as ""

  static const base::KeyTable<VQFriendCircleCellLikeModel>& keyTable();
  bool operator==(const VQFriendCircleCellLikeModel& other) const { return keyTable().equal(*this, other); }
};

struct VQFriendCircleCellCommentModel {
  std::optional<std::string> commentId;          // "id"
  std::optional<std::string> userId;             // "uid"
  std::optional<std::string> replyId;            // "re_uid": empty or absent for a plain comment
  std::optional<std::string> commentUserName;    // "uname"
  std::optional<std::string> commentToUserName;  // "re_uname"
  std::optional<std::string> content;            // "content"
  std::optional<std::string> acceptance;         // "accept"

  // Layout, written by the comment row.
  double commentStringHeight = 0;
  double commentStringCellHeight = 0;
  std::optional<ui::RichText> commentAttributedString;
  std::shared_ptr<const ui::RichTextLayout> commentStringLayout;

  static const base::KeyTable<VQFriendCircleCellCommentModel>& keyTable();
  bool operator==(const VQFriendCircleCellCommentModel& other) const { return keyTable().equal(*this, other); }
};

struct VQFriendCirclePostModel {
  std::optional<std::string> mid;         // "mid": the post id
  std::optional<std::string> userId;      // "uid"
  std::optional<std::string> avatar;      // "favicon"
  std::optional<std::string> name;        // "uname"
  std::optional<std::string> content;     // "content"
  std::vector<VQFriendCircleWebImageModel> imageArray;  // "img"
  std::optional<std::string> location;    // "location"
  std::optional<std::string> time;        // "time": seconds since 1970 as text
  std::optional<std::string> browses;     // "browses"
  std::vector<VQFriendCircleCellLikeModel> likeArray;        // "zan"
  std::vector<VQFriendCircleCellCommentModel> commentArray;  // "comment"
  std::optional<std::string> typeId;      // "type_id"
  std::optional<std::string> typeName;    // "type_name"
  std::optional<std::string> anon;        // "anon": "1" anonymous
  std::optional<std::string> acceptance;  // "accept"
  std::optional<std::string> my_accept;   // "my_accept"
  std::optional<std::string> longitude;   // "longitude"
  std::optional<std::string> latitude;    // "latitude"
  std::optional<std::string> solution_num;  // "solution_num"
  std::optional<std::string> video;       // "video"
  std::optional<std::string> video_thumb;  // "video_thumb"
  std::optional<std::string> video_type;  // "video_type": "3" long video
  std::vector<VQChannelCompactGridModel> tagArray;  // "tags"
  std::optional<std::string> stick;       // "stick": "0" not pinned
  std::optional<std::string> zan_num;     // "zan_num"
  std::optional<std::string> comment_num;  // "comment_num"
  std::optional<std::string> likeLimitNum;     // "zan_num_init"
  std::optional<std::string> commentLimitNum;  // "comment_num_init"

  // Layout and view state (never read from JSON).
  double postInfoHeight = 0;
  int64_t contentLineNum = 0;
  double contentLabelRealHeight = 0;
  double contentLabelLimitHeight = 0;
  double imageViewHeight = 0;
  double tagViewHeight = 0;
  std::optional<ui::RichText> contentAttributedString;
  std::shared_ptr<const ui::RichTextLayout> contentTextLayout;
  bool isShowMoreContentStatus = false;
  bool isLiked = false;
  int64_t maxShowIndexOfTableView = 0;
  bool isShowExpandCell = false;
  double likeStringHeight = 0;
  double likeStringCellHeight = 0;
  std::optional<ui::RichText> likeAttributedString;
  std::shared_ptr<const ui::RichTextLayout> likeStringLayout;
  int32_t shortVideoCellStatus = 0;  // 0 waiting, 1 downloading, 2 downloaded (playing)

  static constexpr int32_t kShortVideoWaiting = 0;
  static constexpr int32_t kShortVideoDownloading = 1;
  static constexpr int32_t kShortVideoDownloaded = 2;

  // A video post has a video or a cover address.
  bool isVideoPost() const;
  bool isLongVideo() const { return video_type == std::string("3"); }

  static const base::KeyTable<VQFriendCirclePostModel>& keyTable();
  bool operator==(const VQFriendCirclePostModel& other) const { return keyTable().equal(*this, other); }
};

// The posts of a "data" array, one per object; anything else in the array is skipped.
std::vector<std::shared_ptr<VQFriendCirclePostModel>> friendCirclePostsFromArray(const base::Value& array);

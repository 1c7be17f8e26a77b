#pragma once
// One friend-circle post as "Moments/Detail" sends it, with its likes and comments, and the layout
// the detail's header and rows compute once per change so the table can ask for heights without
// laying text out again. Wire values stay the server's texts; a key the object lacks leaves its
// field absent, which every reader takes as empty. Arrays are replaced, never changed in place.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/interaction/VQChannelCompactGridModel.h"
#include "features/interaction/VQFriendCirclePostModel.h"
#include "platform/base/ModelMapping.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextLayout.h"

struct VQFriendCirclePostDetailLikeModel {
  std::optional<std::string> uid;      // "uid"
  std::optional<std::string> uname;    // "uname"
  std::optional<std::string> favicon;  // "favicon"

  static const base::KeyTable<VQFriendCirclePostDetailLikeModel>& keyTable();
  bool operator==(const VQFriendCirclePostDetailLikeModel& other) const { return keyTable().equal(*this, other); }
};

struct VQFriendCirclePostDetailCommentModel {
  std::optional<std::string> commentId;   // "id"
  std::optional<std::string> uid;         // "uid"
  std::optional<std::string> re_uid;      // "re_uid": empty or absent for a comment on the post
  std::optional<std::string> uname;       // "uname"
  std::optional<std::string> re_uname;    // "re_uname"
  std::optional<std::string> content;     // "content"
  std::optional<std::string> time;        // "time": seconds since 1970
  std::optional<std::string> avatar;      // "favicon"
  std::optional<std::string> acceptance;  // "accept": "1" accepted
  std::optional<std::string> type;        // "special": the writer's role

  // Layout, written by the comment row.
  double cellHeight = 0;
  double commentStringHeight = 0;
  std::optional<ui::RichText> nameAttributedString;
  std::optional<ui::RichText> commentAttributedString;
  std::shared_ptr<const ui::RichTextLayout> nameLayout;
  std::shared_ptr<const ui::RichTextLayout> commentLayout;

  bool isReply() const { return re_uid && !re_uid->empty(); }

  static const base::KeyTable<VQFriendCirclePostDetailCommentModel>& keyTable();
  bool operator==(const VQFriendCirclePostDetailCommentModel& other) const { return keyTable().equal(*this, other); }
};

struct VQFriendCirclePostDetailModel {
  std::optional<std::string> mid;           // "id"; the screen puts back the id it was opened with
  std::optional<std::string> uid;           // "uid": the author
  std::optional<std::string> location;      // "location"
  std::optional<std::string> time;          // "time"
  std::optional<std::string> browses;       // "browses"
  std::optional<std::string> content;       // "content"
  std::optional<std::string> uname;         // "uname"
  std::optional<std::string> favicon;       // "favicon"
  std::vector<VQFriendCircleWebImageModel> imageArray;                 // "img"
  std::vector<VQFriendCirclePostDetailLikeModel> likeArray;            // "zan"
  std::vector<VQFriendCirclePostDetailCommentModel> commentArray;      // "comment"
  std::optional<std::string> typeId;        // "type_id"
  std::optional<std::string> typeName;      // "type_name"
  std::optional<std::string> pass;          // "pass": "1" approved
  std::optional<std::string> acceptance;    // "accept"
  std::optional<std::string> my_accept;     // "my_accept"
  std::optional<std::string> longitude;     // "longitude"
  std::optional<std::string> latitude;      // "latitude"
  std::optional<std::string> solution_num;  // "solution_num"
  std::optional<std::string> video;         // "video"
  std::optional<std::string> video_thumb;   // "video_thumb"
  std::optional<std::string> video_type;    // "video_type": "3" long video
  std::vector<VQChannelCompactGridModel> tagArray;  // "tags"
  std::optional<std::string> likeLimitNum;  // "zan_num_init"; the screen takes the reply's top-level one
  std::optional<std::string> zan_num;       // "zan_num"

  // Layout and view state (never read from JSON).
  bool isShowMoreContentStatus = false;
  bool isLiked = false;
  double headerHeight = 0;
  double tagViewHeight = 0;
  double likeStringHeight = 0;
  double likeStringCellHeight = 0;
  std::optional<ui::RichText> likeAttributedString;
  std::shared_ptr<const ui::RichTextLayout> likeStringLayout;
  double contentLabelRealHeight = 0;
  double contentLabelLimitHeight = 0;
  int64_t contentLineNum = 0;
  std::shared_ptr<const ui::RichTextLayout> contentTextLayout;
  std::optional<ui::RichText> contentAttributedString;
  double imageViewHeight = 0;
  int32_t shortVideoCellStatus = 0;  // 0 idle, 1 downloading, 2 downloaded (playing)

  bool isVideoType() const;
  bool isLongVideo() const { return video_type == std::string("3"); }
  bool isPassed() const { return pass == std::string("1"); }

  static const base::KeyTable<VQFriendCirclePostDetailModel>& keyTable();
  bool operator==(const VQFriendCirclePostDetailModel& other) const { return keyTable().equal(*this, other); }
};

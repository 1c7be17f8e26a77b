#pragma once
// One post of a member's timeline as "Moments/UserList" sends it, with its day grouping and the row
// layout its cell computes once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/interaction/VQFriendCirclePostModel.h"
#include "platform/base/ModelMapping.h"
#include "platform/ui/RichText.h"

namespace ui {
class RichTextLayout;
}

struct VQFriendCircleTimeLineTableViewCellModel {
  std::optional<std::string> mid;
  std::optional<std::string> uid;  // replaced by the shown member's id
  std::optional<std::string> uname;
  std::optional<std::string> favicon;
  std::optional<std::string> content;
  std::optional<std::string> location;
  std::optional<std::string> time;  // seconds since 1970 as decimal text
  std::vector<VQFriendCircleWebImageModel> imageArray;  // "img"
  std::optional<std::string> anon;    // "0": under the member's name
  std::optional<std::string> pass;
  std::optional<std::string> accept;  // "1" once a solution was accepted
  std::optional<std::string> video;
  std::optional<std::string> video_thumb;

  // Layout and grouping, never read from a reply.
  double cellHeight = 0;
  int64_t contentLineNum = 0;
  double contentLabelRealHeight = 0;
  double contentLabelLimitHeight = 0;
  std::optional<ui::RichText> contentAttributedString;
  std::shared_ptr<const ui::RichTextLayout> contentTextLayout;
  int64_t postYear = 0;
  int64_t postMonth = 0;
  int64_t postDay = 0;
  bool isShowDate = false;
  bool isToday = false;
  std::optional<std::string> showLocation;

  // Posts with a picture or a video take the picture cell, the others the text cell.
  bool usesImageCell() const;
  bool isAnonymous() const { return anon && *anon != "0"; }

  static const base::KeyTable<VQFriendCircleTimeLineTableViewCellModel>& keyTable();
};

#pragma once
// A friend-circle comment addressed to the user, as "Moments/PollComment" sends it (every field a
// text under its own name), with the row layout that the message cell computes once.
#include <memory>
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"
#include "platform/ui/RichText.h"

namespace ui {
class RichTextLayout;
}

struct VQFriendCircleMessageTableViewCellModel {
  std::optional<std::string> mid;          // the post the comment belongs to
  std::optional<std::string> uid;          // the commenter
  std::optional<std::string> cmt_id;
  std::optional<std::string> cmt_content;  // may hold emoticon codes
  std::optional<std::string> cmt_time;     // seconds since 1970 as decimal text
  std::optional<std::string> favicon;
  std::optional<std::string> uname;
  std::optional<std::string> img;          // the post's picture; empty when it has none
  std::optional<std::string> content;      // the post's text

  // Layout, never read from a reply.
  double cellHeight = 0;
  double contentLabelHeight = 0;
  std::optional<ui::RichText> contentAttributedString;
  std::optional<ui::RichText> postAttributedString;
  std::shared_ptr<const ui::RichTextLayout> contentTextLayout;
  std::shared_ptr<const ui::RichTextLayout> postTextLayout;

  static const base::KeyTable<VQFriendCircleMessageTableViewCellModel>& keyTable();
};

#pragma once
// The new-message prompt of the feed's header ("Moments/CommentNoread"): the avatar of whoever acted
// last and the number of unread friend-circle messages.
#include <cstdint>
#include <optional>
#include <string>

struct VQFriendCircleNewMessagePromptModel {
  std::optional<std::string> avatar;  // "favicon"
  int64_t promptNum = 0;              // "num"
};

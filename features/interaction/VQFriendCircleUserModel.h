#pragma once
// Names a member for the timeline and for the feed's header: built for the current user by the
// friend-circle home, for a tapped author, liker or commenter by the rows, and by the post screens.
#include <optional>
#include <string>

struct VQFriendCircleUserModel {
  std::optional<std::string> userId;
  std::optional<std::string> avatar;
  std::optional<std::string> name;
  std::optional<std::string> roomImageBg;  // the cover above a feed or timeline

  bool operator==(const VQFriendCircleUserModel&) const = default;
};

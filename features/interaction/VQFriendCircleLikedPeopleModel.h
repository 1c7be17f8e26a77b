#pragma once
// One person who liked a friend-circle post, as "Moments/Zanlist" lists them.
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQFriendCircleLikedPeopleModel {
  std::optional<std::string> likeId;  // "id": the paging cursor
  std::optional<std::string> avatar;  // "favicon"
  std::optional<std::string> userId;  // "uid"
  std::optional<std::string> name;    // "uname"
  std::optional<std::string> gender;  // never in replies
  std::optional<std::string> type;    // "special": the role badge

  static const base::KeyTable<VQFriendCircleLikedPeopleModel>& keyTable();
};

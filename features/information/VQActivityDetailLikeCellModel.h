#pragma once
// One member who liked an item, as the like lists carry it ("data" of "News/PraiseList" and
// "Activities/PraiseList").
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

class VQUserModel;

struct VQActivityDetailLikeCellModel {
  std::optional<std::string> likeId;  // "id"
  std::optional<std::string> avatar;  // "favicon"
  std::optional<std::string> userId;  // "uid"
  std::optional<std::string> name;
  std::optional<std::string> gender;  // not in replies: only the current user's own row has it
  std::optional<std::string> type;    // "special": role badge "1", "2", "3"

  // The current user's own row, shown first after the user likes the item.
  static VQActivityDetailLikeCellModel fromUser(const VQUserModel& user);

  static const base::KeyTable<VQActivityDetailLikeCellModel>& keyTable();
};

#pragma once
// One module of the interaction hub as "App/Inter" lists it. The unread count never comes from the
// server: the hub sets it on the friend-circle row, and it takes part in equality so that a row
// carrying a count differs from the server's fresh copy.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQInteractionHomeCellModel {
  // The codes the hub acts on; any other is shown and does nothing when tapped.
  static constexpr int64_t kFriendCircleCode = 1009;
  static constexpr int64_t kQuestionnaireCode = 1010;
  static constexpr int64_t kMutualHelpCode = 1017;

  std::optional<std::string> ca;        // "ca", kept
  int64_t code = 0;                     // "code", a number or a numeric text
  std::optional<std::string> moduleID;  // "id", kept
  std::optional<std::string> icon;      // "twoicon"
  std::optional<std::string> title;     // "name"
  int64_t numberOfUnread = 0;           // local only
  std::optional<std::string> userAvatar;  // "last_favicon"
  std::optional<std::string> type;      // "type", kept

  static const base::KeyTable<VQInteractionHomeCellModel>& keyTable();
  bool operator==(const VQInteractionHomeCellModel& other) const { return keyTable().equal(*this, other); }
};

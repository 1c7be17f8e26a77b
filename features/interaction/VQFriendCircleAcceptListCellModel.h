#pragma once
// One person "moments/acceptlist" lists for a post, with the heights its row was measured at.
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQFriendCircleAcceptListCellModel {
  std::optional<std::string> uid;
  std::optional<std::string> uname;
  std::optional<std::string> favicon;
  std::optional<std::string> unit;
  std::optional<std::string> branch;
  // Not in replies: set by VQFriendCircleAcceptListCell::configCellData.
  double nameStringHeight = 0;
  double unitStringHeight = 0;
  double branchStringHeight = 0;
  double cellHeight = 0;

  static const base::KeyTable<VQFriendCircleAcceptListCellModel>& keyTable();
};

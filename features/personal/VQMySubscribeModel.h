#pragma once
// A branch the user follows, as "我的关注" lists it, with the row sizes measured once per page.
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQMySubscribeModel {
  std::optional<std::string> sId;     // "branch_id": paging key, the branch home's branch
  std::optional<std::string> unit;    // "unit"
  std::optional<std::string> branch;  // "branch"
  std::optional<std::string> isMine;  // "is_my": true for the user's own branch

  double unitLabelHeight = 0;
  double branchLabelHeight = 0;
  double cellHeight = 0;

  bool mine() const;
  static const base::KeyTable<VQMySubscribeModel>& keyTable();
};

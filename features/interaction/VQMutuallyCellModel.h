#pragma once
// One question of the mutual-help list as "Help/List" sends it. The list rewrites the answer count
// and the solved flag in place when the question's detail reports them.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQMutuallyCellModel {
  std::optional<std::string> title;
  bool isSolve = false;            // "tags": "1"/1 solved
  int64_t numberOfComments = 0;    // "cmt": the number of answers
  std::optional<std::string> timeStamp;  // "updatedt": seconds since 1970 as text
  std::optional<std::string> mID;        // "id"
  std::optional<std::string> content;    // kept, not shown in the row
  bool isTop = false;              // "stick": pinned

  static const base::KeyTable<VQMutuallyCellModel>& keyTable();
  bool operator==(const VQMutuallyCellModel& other) const { return keyTable().equal(*this, other); }
};

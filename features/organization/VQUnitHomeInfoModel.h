#pragma once
// The header of a branch's home page, read from the top level of every successful page of its
// activity list (beside "code", "msg" and "data").
#include <string>

#include "platform/base/ModelMapping.h"

struct VQUnitHomeInfoModel {
  std::string unit;           // "unit": the unit the branch belongs to
  std::string branch;         // "branch": the branch's name
  bool canSubscribe = false;  // "is_attn": the branch can be followed (a number or numeric text)
  bool isSubscribe = false;   // "attn_status": the user follows the branch
  std::string branchIcon;     // "icon": the avatar's address

  static const base::KeyTable<VQUnitHomeInfoModel>& keyTable();
};

#pragma once
// An id-and-name choice, mapped from the server's {"id", "name"} lists or built in code. Shared by the
// pickers of the management screens and the profile's choosers, so it lives below both.
#include <string>

#include "platform/base/ModelMapping.h"

struct VQSelectedItemModel {
  std::string itemId;    // "id"
  std::string itemName;  // "name"

  static const base::KeyTable<VQSelectedItemModel>& keyTable();
  bool operator==(const VQSelectedItemModel& other) const { return keyTable().equal(*this, other); }
};

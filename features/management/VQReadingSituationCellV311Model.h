#pragma once
// One reader of a notice (an element of "data" of "Notice/Reading") as the menu-driven reading
// situation shows it, with the heights of its row laid out on the device.
#include <string>

#include "platform/base/ModelMapping.h"

struct VQReadingSituationCellV311Model {
  std::string uid;     // "id"
  std::string uname;   // "name"
  std::string unit;    // "unit"
  std::string isRead;  // "is_read": "0" not read, anything else (or nothing) read
  double nameLabelHeight = 0;
  double unitLabelHeight = 0;
  double cellHeight = 0;

  bool hasRead() const { return isRead != "0"; }
  static const base::KeyTable<VQReadingSituationCellV311Model>& keyTable();
};

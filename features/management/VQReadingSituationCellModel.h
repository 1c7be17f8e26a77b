#pragma once
// One reader of a notice (an element of "data" of "Notice/Reading") as the tabbed reading situation
// lists it.
#include <string>

#include "platform/base/ModelMapping.h"

struct VQReadingSituationCellModel {
  std::string uid;     // "uid"
  std::string uname;   // "uname"
  std::string branch;  // "branch": carried
  std::string unit;    // "unit"

  static const base::KeyTable<VQReadingSituationCellModel>& keyTable();
};

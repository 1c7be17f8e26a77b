#pragma once
// Assorted helpers.
#include <cstdint>

#include "platform/base/Date.h"

class VQCommonFuntions {
 public:
  // (date - reference) in whole days of 86,400 s, truncated towards zero.
  static int64_t dayDifferenceFromDate(base::Date date, base::Date reference);
};

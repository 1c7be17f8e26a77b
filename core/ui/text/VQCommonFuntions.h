#pragma once
// Assorted helpers.
#include <cstdint>

#include <string_view>

#include "platform/base/Date.h"
#include "platform/gfx/AttributedString.h"

class VQCommonFuntions {
 public:
  // (date - reference) in whole days of 86,400 s, truncated towards zero.
  static int64_t dayDifferenceFromDate(base::Date date, base::Date reference);
  // The text with the emoticon texts of the bundle's table "QNV_Expression" (such as "[哈哈]") as
  // pictures of the resource bundle "Expression"; texts in brackets the table does not know stay.
  static gfx::AttributedString getAttributedString(std::string_view text);
};

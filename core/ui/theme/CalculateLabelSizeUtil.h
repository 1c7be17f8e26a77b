#pragma once
// Text sizes for layout, measured with the platform's text-metrics model (see gfx/TextMetrics.h).
#include <string_view>

#include "platform/gfx/Geometry.h"

class CalculateLabelSizeUtil {
 public:
  // The text without leading and trailing white space and line breaks, in the system font of the
  // size with a line spacing of 1, wrapped within the width; the size as measured, not rounded.
  static gfx::Size calculateVerticalSizeWithText(std::string_view text, double fontSize, double labelWidth);
  // The text on one line (unlimited width, the given height) in the system font of the size with a
  // line spacing of 1; the width rounded up to a whole point, the height as measured.
  static gfx::Size calculateHorizontalSizeWithText(std::string_view text, double fontSize, double labelHeight);
};

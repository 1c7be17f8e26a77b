/*
 * Measures texts for the row sizes; empty texts measure 0 without a layout call.
 */
#include "features/personal/VQMyTextSize.h"

#include <cmath>

#include "platform/gfx/TextMetrics.h"

namespace VQMyTextSize {

// Rounding in float: 18.0000001 becomes 18.0f first, so the result is 18 instead of 19.
double ceilSingle(double value) { return static_cast<double>(std::ceil(static_cast<float>(value))); }

double height(const std::string& text, const gfx::Font& font, double width) {
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = width;
  return gfx::TextMetrics::boundingSize(text, font, options).height;
}

double width(const std::string& text, const gfx::Font& font) {
  if (text.empty()) return 0;
  return gfx::TextMetrics::boundingSize(text, font).width;
}

}  // namespace VQMyTextSize

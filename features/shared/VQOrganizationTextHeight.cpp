/*
 * Measures a text's height at a fixed width; rounded casts the measurement to float before taking
 * the ceiling, so the result matches single-precision layout.
 */
#include "features/shared/VQOrganizationTextHeight.h"

#include <cmath>

#include "platform/gfx/TextMetrics.h"

namespace VQOrganizationTextHeight {

double ceilSingle(double value) { return static_cast<double>(std::ceil(static_cast<float>(value))); }

double measure(const std::string& text, const gfx::Font& font, double width) {
  // The empty text is not measured at all.
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = width;
  return gfx::TextMetrics::boundingSize(text, font, options).height;
}

double rounded(const std::string& text, const gfx::Font& font, double width) {
  return ceilSingle(measure(text, font, width));
}

}  // namespace VQOrganizationTextHeight

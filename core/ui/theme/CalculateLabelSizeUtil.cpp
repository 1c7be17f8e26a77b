/*
 * Both measurements share layout options with a line spacing of 1 and differ in which side is
 * bounded. The vertical one bounds the width and trims the text first. The horizontal one bounds
 * the height and rounds the width up.
 */
#include "core/ui/theme/CalculateLabelSizeUtil.h"

#include <cmath>

#include "platform/base/Strings.h"
#include "platform/gfx/TextMetrics.h"

namespace {

gfx::TextLayoutOptions withLineSpacingOne() {
  gfx::TextLayoutOptions options;
  options.paragraph.lineSpacing = 1;
  return options;
}

}  // namespace

gfx::Size CalculateLabelSizeUtil::calculateVerticalSizeWithText(std::string_view text, double fontSize,
                                                                double labelWidth) {
  gfx::TextLayoutOptions options = withLineSpacingOne();
  options.maxWidth = labelWidth;
  // Trimming stops leading and trailing line breaks from adding empty lines to the measured
  // height.
  std::string trimmed = base::trimming(text, base::CharacterSet::WhitespaceAndNewline);
  return gfx::TextMetrics::boundingSize(trimmed, gfx::Font::systemFont(fontSize), options);
}

gfx::Size CalculateLabelSizeUtil::calculateHorizontalSizeWithText(std::string_view text, double fontSize,
                                                                  double labelHeight) {
  gfx::TextLayoutOptions options = withLineSpacingOne();
  options.maxHeight = labelHeight;
  gfx::Size size = gfx::TextMetrics::boundingSize(text, gfx::Font::systemFont(fontSize), options);
  // Example: a measured width of 57.3 gives 58, while the height stays fractional.
  return {std::ceil(size.width), size.height};
}

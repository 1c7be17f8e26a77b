/*
 * Measures a styled text as a label would lay it out. It first rebuilds the text so that each run
 * carries the label's font and paragraph style underneath its own attributes. It then asks the
 * platform text metrics for the bounding size under a width and line limit.
 */
#include "core/ui/CalculateLabelSizeUtilView.h"

#include <cmath>

#include "platform/gfx/TextMetrics.h"

namespace CalculateLabelSizeUtilView {

gfx::Size getViewSize(const gfx::AttributedString& text, double maxWidth, const gfx::Font& font,
                      double lineHeight, int lines) {
  if (text.empty()) return {0, 0};
  gfx::ParagraphStyle paragraph;
  paragraph.lineHeightMultiple = lineHeight;

  // The label's own attributes underneath, the text's attributes on top.
  gfx::AttributedString styled;
  for (const auto& run : text.runs()) {
    gfx::TextAttributes base;
    base.font = font;
    base.paragraphStyle = paragraph;
    styled.append(text.substring(run.range));
    // The run just appended ends the built text, so it starts at length minus run length. With
    // runs of 3 and 2 characters, the second covers {3, 2}.
    styled.setAttributes({styled.length() - run.range.length, run.range.length},
                         base.mergedWith(run.attributes));
  }

  gfx::TextLayoutOptions options;
  options.maxWidth = maxWidth;
  // Negative line counts become 0, the same as any number of lines.
  options.maxLines = lines > 0 ? lines : 0;
  options.paragraph = paragraph;
  const gfx::Size size = gfx::TextMetrics::boundingSize(styled, options);
  // Rounds up so the label never clips: 20.3 by 14.1 becomes 21 by 15.
  return {std::ceil(size.width), std::ceil(size.height)};
}

}  // namespace CalculateLabelSizeUtilView

/*
 * Places each line's baseline at the ascent (0.86 of the point size) plus the top padding plus row
 * × point size × multiple. The height of N lines uses the same numbers, adding the descent (0.14)
 * and the bottom padding.
 */
#include "input/VQTextLinePositionModifier.h"

VQTextLinePositionModifier::VQTextLinePositionModifier(int systemMajorVersion)
    : lineHeightMultiple(systemMajorVersion >= 9 ? 1.36 : 1.3125) {}

void VQTextLinePositionModifier::modifyLines(std::vector<ui::RichTextLine>& lines, const ui::RichText&,
                                             const ui::RichTextContainer&) const {
  const double size = font.pointSize();
  for (ui::RichTextLine& line : lines) {
    line.position.y = 0.86 * size + paddingTop + size * lineHeightMultiple * static_cast<double>(line.row);
  }
}

std::shared_ptr<ui::RichTextLinePositionModifier> VQTextLinePositionModifier::copy() const {
  return std::make_shared<VQTextLinePositionModifier>(*this);
}

double VQTextLinePositionModifier::heightForLineCount(size_t lineCount) const {
  if (lineCount == 0) return 0;
  const double size = font.pointSize();
  const double ascent = 0.86 * size, descent = 0.14 * size;
  // Example with 12 pt, multiple 1.36, padding 2 and 2, and two lines: 16.32 + 10.32 + 1.68 + 4 =
  // 32.32. That is the last baseline, 28.64, plus the descent and the bottom padding.
  return static_cast<double>(lineCount - 1) * size * lineHeightMultiple + ascent + descent + paddingTop + paddingBottom;
}

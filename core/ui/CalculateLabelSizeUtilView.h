#pragma once
// The preferred size of a styled text as a multi-line link label shows it (the one text-measuring
// rule of CalculateLabelSizeUtil that needs a label; the others live in core/ui/theme).
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

namespace CalculateLabelSizeUtilView {

// A zero size for a text without characters; otherwise the size a label with the font, the
// line-height multiple and at most `lines` lines (0: any number) gives the text within maxWidth,
// with no font shrinking and no insets: the laid-out size rounded up to whole points. The font and
// the line-height multiple apply where the text sets none of its own.
gfx::Size getViewSize(const gfx::AttributedString& text, double maxWidth, const gfx::Font& font,
                      double lineHeight, int lines);

}  // namespace CalculateLabelSizeUtilView

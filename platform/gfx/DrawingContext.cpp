/*
 * Wraps plain UTF-8 text in one run with the given font and colour, then draws it into its
 * measured box.
 */
#include "platform/gfx/DrawingContext.h"

namespace gfx {

void DrawingContext::drawText(std::string_view utf8, Point at, const Font& font, const Color& color) {
  TextAttributes attributes;
  attributes.font = font;
  attributes.foregroundColor = color;
  AttributedString text(utf8, attributes);
  drawText(text, Rect{at, TextMetrics::boundingSize(text)});
}

}  // namespace gfx

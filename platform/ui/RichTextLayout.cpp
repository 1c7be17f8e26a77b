/*
 * Builds a RichTextLayout in several steps. gfx::TextMetrics lays the attributed text out at the
 * container's width. Each metric line becomes a RichTextLine with ascent and descent measured from
 * its baseline. The container's modifier may then move the lines, and lines past the container's
 * height are dropped. characterIndexAt walks the lines again, adding up per-character advances
 * from the same metrics model, or attachment widths, to map a point to an index.
 */
#include "platform/ui/RichTextLayout.h"

#include <algorithm>

#include "platform/gfx/TextMetrics.h"

namespace ui {

std::shared_ptr<const RichTextLayout> RichTextLayout::make(const RichTextContainer& container, const RichText& text) {
  if (text.empty()) return nullptr;
  auto layout = std::make_shared<RichTextLayout>();
  layout->container_ = container;
  layout->text_ = text;
  gfx::TextLayoutOptions options;
  options.maxWidth = container.size().width;
  const gfx::TextLayout laid = gfx::TextMetrics::layout(text.attributed(), options);
  for (size_t row = 0; row < laid.lines.size(); ++row) {
    const gfx::TextLine& l = laid.lines[row];
    RichTextLine line;
    line.range = l.range;
    line.row = row;
    line.position = {0, l.baseline};
    line.width = l.width;
    // Example: top 0, baseline 14, height 18 gives ascent 14 and descent 4.
    line.ascent = l.baseline - l.top;
    line.descent = l.height - line.ascent;
    layout->lines_.push_back(line);
  }
  // The modifier runs before the height cut, so the cut sees the moved positions.
  if (const auto& modifier = container.linePositionModifier()) modifier->modifyLines(layout->lines_, text, container);
  const double maxHeight = container.size().height;
  while (layout->lines_.size() > 1 && layout->lines_.back().bounds().maxY() > maxHeight) layout->lines_.pop_back();
  return layout;
}

gfx::Rect RichTextLayout::textBoundingRect() const {
  if (lines_.empty()) return {};
  gfx::Rect r = lines_.front().bounds();
  for (const RichTextLine& line : lines_) r = r.unionWith(line.bounds());
  return r;
}

size_t RichTextLayout::characterIndexAt(gfx::Point point) const {
  const size_t length = text_.length();
  for (const RichTextLine& line : lines_) {
    // A point below a line's descent is tried on the next line. A point above the ascent of a
    // later line falls in the gap between lines and gets the length; on the first line it counts
    // as inside.
    if (point.y > line.position.y + line.descent) continue;
    if (point.y < line.position.y - line.ascent && line.row > 0) return length;
    double x = line.position.x;
    const std::u16string& chars = text_.utf16();
    for (size_t i = line.range.location; i < line.range.end(); ++i) {
      char32_t c = chars[i];
      size_t units = 1;
      // A high surrogate is joined with the next unit so the pair is measured as one character.
      // Example: 0xD83D, 0xDE00 give 0x1F600, and the extra unit is skipped.
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < chars.size()) {
        c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
        units = 2;
      }
      const gfx::TextAttributes a = text_.attributesAt(i);
      // An attachment character advances by its image's layout width, not by a glyph width.
      const double advance = (c == gfx::AttributedString::kAttachmentCharacter && a.attachment)
                                 ? a.attachment->layoutSize().width
                                 : gfx::TextMetrics::advance(c, a.font.value_or(gfx::TextMetrics::kDefaultFont));
      // A point left of the line's start still gets the line's first character.
      if (point.x < x + advance) return i;
      x += advance;
      i += units - 1;
    }
    // Past the line's end the result is the text's length, not the line's end.
    return length;
  }
  return length;
}

}  // namespace ui

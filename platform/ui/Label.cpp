/*
 * Measures and draws a label's text through the text-metrics model. The setters store state and
 * mark display or layout as needed. attributedText builds the plain text in the label's font and
 * colour unless an attributed text was set. draw lays the text out in the bounds, centres it
 * vertically and clips to the bounds. When the layout reports truncation in a truncating mode,
 * draw replaces the last line with truncatedLine's result, found by binary search over how many
 * UTF-16 units of the line still fit beside an ellipsis.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "platform/gfx/DrawingContext.h"

namespace ui {
namespace {

// A single character; it takes the attributes of the line's first unit.
constexpr std::string_view kEllipsis = "…";

// Each of these ends a line; a lone carriage return counts too.
bool isLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029'; }

// A low surrogate: cutting just before it would split a pair.
bool isSecondHalf(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The text's width on one line, with no width limit.
double oneLineWidth(const gfx::AttributedString& text) { return gfx::TextMetrics::boundingSize(text).width; }

// The largest count in 0...n for which `fits` holds, `fits` holding for every count below one that
// fits.
size_t largestFitting(size_t n, const std::function<bool(size_t)>& fits) {
  // Rounding mid up ensures progress when low is high minus one. For example, with n 10 and counts
  // up to 6 fitting: mid 5 fits, 8 does not, 6 fits, 7 does not, giving 6. When nothing fits the
  // result is 0, and fits(0) is never called.
  size_t low = 0, high = n;
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    if (fits(mid)) low = mid;
    else high = mid - 1;
  }
  return low;
}

}  // namespace

gfx::AttributedString Label::truncatedLine(const gfx::AttributedString& text, size_t start, double width,
                                           LineBreakMode mode) {
  const std::u16string& s = text.utf16();
  size_t end = start;
  while (end < s.size() && !isLineBreak(s[end])) ++end;
  const size_t n = end - start;
  // Clamped to the last unit so a line starting at the string's end still has attributes.
  const gfx::TextAttributes ellipsisAttributes = text.attributesAt(std::min(start, s.size() - 1));
  const gfx::AttributedString ellipsis(kEllipsis, ellipsisAttributes);
  // The first or last `count` units of the line, less a character they would split.
  auto head = [&](size_t count) {
    size_t to = start + count;
    // head steps back one unit rather than end between a surrogate pair; tail steps forward one.
    if (to > start && to < s.size() && isSecondHalf(s[to])) --to;
    return text.substring({start, to - start});
  };
  auto tail = [&](size_t count) {
    size_t from = end - count;
    if (from < end && isSecondHalf(s[from])) ++from;
    return text.substring({from, end - from});
  };
  auto joined = [&](size_t headCount, size_t tailCount) {
    gfx::AttributedString line;
    // TruncateTail keeps head plus ellipsis, TruncateHead ellipsis plus tail, and TruncateMiddle
    // both sides.
    if (mode != LineBreakMode::TruncateHead) line.append(head(headCount));
    line.append(ellipsis);
    if (mode != LineBreakMode::TruncateTail) line.append(tail(tailCount));
    return line;
  };
  auto split = [&](size_t kept) -> std::pair<size_t, size_t> {
    if (mode == LineBreakMode::TruncateTail) return {kept, 0};
    if (mode == LineBreakMode::TruncateHead) return {0, kept};
    // The head gets the odd unit: 7 kept units split into 4 and 3.
    return {(kept + 1) / 2, kept / 2};
  };
  // Width is assumed to grow with the count; if no unit fits, the line is the ellipsis alone.
  const size_t kept = largestFitting(n, [&](size_t count) {
    const auto [h, t] = split(count);
    return oneLineWidth(joined(h, t)) <= width;
  });
  const auto [h, t] = split(kept);
  return joined(h, t);
}

Label::Label() : Label(gfx::Rect{}) {}

Label::Label(const gfx::Rect& frame) : View(frame) {
  // A label takes no touches and draws no opaque background.
  setUserInteractionEnabled(false);
  setOpaque(false);
}

void Label::textChanged() {
  setNeedsDisplay();
  // The superview lays out again, since the label's size may follow its text; colour and alignment
  // changes only redraw.
  if (auto super = superviewPtr()) super->setNeedsLayout();
}

void Label::setText(std::string text) {
  text_ = std::move(text);
  attributed_.reset();
  textChanged();
}

gfx::AttributedString Label::attributedText() const {
  if (attributed_) return *attributed_;
  gfx::TextAttributes attributes;
  attributes.font = font_;
  attributes.foregroundColor = textColor_;
  return gfx::AttributedString(text_, attributes);
}

void Label::setAttributedText(std::optional<gfx::AttributedString> text) {
  attributed_ = std::move(text);
  // Clearing the attributed text also empties the plain text.
  text_ = attributed_ ? attributed_->string() : std::string();
  textChanged();
}

void Label::setFont(const gfx::Font& font) {
  font_ = font;
  textChanged();
}

void Label::setTextColor(const gfx::Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void Label::setTextAlignment(gfx::TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  // A negative count becomes 0, the unlimited case.
  lines_ = lines < 0 ? 0 : lines;
  textChanged();
}

void Label::setPreferredMaxLayoutWidth(double width) {
  preferredMaxWidth_ = width;
  textChanged();
}

gfx::Size Label::sizeThatFits(gfx::Size size) const {
  gfx::TextLayoutOptions options;
  options.maxWidth = lines_ == 1 ? 0 : size.width;
  options.maxLines = lines_;
  const gfx::AttributedString text = attributedText();
  // Empty text measures 0×0 without calling the metrics.
  if (text.empty()) return {0, 0};
  const gfx::Size s = gfx::TextMetrics::boundingSize(text, options);
  // For example, 41.2 × 20.3 becomes 42 × 21.
  return {std::ceil(s.width), std::ceil(s.height)};
}

gfx::Size Label::intrinsicContentSize() const {
  // A positive preferred width wins; otherwise multi-line labels use the bounds width, and
  // one-line labels pass 0 (unlimited).
  const double width = preferredMaxWidth_ > 0 ? preferredMaxWidth_ : (lines_ == 1 ? 0 : bounds().width());
  return sizeThatFits({width, 0});
}

void Label::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  const gfx::AttributedString text = attributedText();
  if (text.empty()) return;
  const gfx::Rect b = bounds();
  gfx::TextLayoutOptions options;
  options.maxWidth = b.width();
  options.maxLines = lines_;
  options.maxHeight = b.height();
  const gfx::TextLayout layout = gfx::TextMetrics::layout(text, options);
  if (layout.lines.empty()) return;
  // Bounds 40 high with text 20 high give top 10; text taller than the bounds starts at the top.
  const double top = std::max(0.0, (b.height() - layout.size.height) / 2);
  const gfx::Rect area{b.x(), b.y() + top, b.width(), b.height() - top};
  // The text is drawn into a picture of the label's size: nothing of it shows outside.
  context.saveState();
  context.clipToRect(b);
  const bool truncates = lineBreak_ == LineBreakMode::TruncateTail || lineBreak_ == LineBreakMode::TruncateHead ||
                         lineBreak_ == LineBreakMode::TruncateMiddle;
  // Wrap and clip modes draw just the lines the layout kept.
  if (!layout.truncated || !truncates) {
    context.drawText(text, area, alignment_, int(layout.lines.size()));
  } else {
    // The lines that fit, the last of them shortened with an ellipsis where text was left out.
    const gfx::TextLine& last = layout.lines.back();
    // The earlier lines are drawn as laid out. The last is then re-laid from its first unit and
    // placed at its own top within the area.
    if (layout.lines.size() > 1) context.drawText(text, area, alignment_, int(layout.lines.size() - 1));
    context.drawText(truncatedLine(text, last.range.location, b.width(), lineBreak_),
                     {area.x(), area.y() + last.top, area.width(), last.height}, alignment_, 1);
  }
  // Pairs with saveState, so the clip does not outlast this draw.
  context.restoreState();
}

std::string Label::debugDetails() const { return "text=\"" + text_ + "\""; }

}  // namespace ui

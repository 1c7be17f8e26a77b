/*
 * Shows a RichTextLayout in a view, shifted down by the vertical alignment, and turns touches into
 * taps on highlights or on the rest of the text. A touch that starts on a highlight is kept in
 * pressed_. draw reads pressed_ to paint that highlight's border behind every line the range
 * meets, and touchesEnded compares it with the range under the lifted finger. A touch that hits no
 * highlight while no text tap action is set is handed to View from beginning to end, tracked by
 * passingOn_. setTextLayout takes the layout's text as text_; setAttributedText makes a new layout
 * unless common properties are ignored, in which case the old layout stays.
 */
#include "platform/ui/RichTextLabel.h"

#include <algorithm>
#include <utility>

#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"

namespace ui {

RichTextLabel::RichTextLabel() : RichTextLabel(gfx::Rect{}) {}

RichTextLabel::RichTextLabel(const gfx::Rect& frame) : View(frame) {}

void RichTextLabel::setTextLayout(std::shared_ptr<const RichTextLayout> layout) {
  layout_ = std::move(layout);
  // A null layout leaves an empty text, so hit tests and taps find no characters.
  text_ = layout_ ? layout_->text() : RichText();
  setNeedsDisplay();
}

void RichTextLabel::setAttributedText(RichText text) {
  text_ = std::move(text);
  if (!ignoreCommon_) {
    // Unlimited height means make keeps every line; draw alone limits them, by the number of lines
    // and by the bounds.
    RichTextContainer container({bounds().width(), RichTextContainer::kUnlimited});
    layout_ = RichTextLayout::make(container, text_);
  }
  setNeedsDisplay();
}

double RichTextLabel::verticalOffset() const {
  if (!layout_ || verticalAlignment_ == RichTextVerticalAlignment::Top) return 0;
  // The free space below the text. Example: bounds height 100, text bottom 40, free 60: Center
  // shifts by 30, Bottom by 60. A text taller than the bounds gives a negative shift, moving the
  // text up.
  const double free = bounds().height() - layout_->textBoundingRect().maxY();
  return verticalAlignment_ == RichTextVerticalAlignment::Center ? free / 2 : free;
}

gfx::Point RichTextLabel::layoutPointFrom(gfx::Point point) const { return {point.x, point.y - verticalOffset()}; }

std::optional<gfx::TextRange> RichTextLabel::highlightRangeAt(gfx::Point point, size_t* index) const {
  if (!layout_) {
    // Without a layout the index is the text's length, so a text tap would get an empty range at
    // the end.
    if (index) *index = text_.length();
    return std::nullopt;
  }
  // characterIndexAt gives the length for points past a line's end or below the lines; the bound
  // check below turns those into no highlight.
  const size_t at = layout_->characterIndexAt(layoutPointFrom(point));
  if (index) *index = at;
  gfx::TextRange range;
  if (at < text_.length() && text_.highlightAt(at, &range)) return range;
  return std::nullopt;
}

// The label keeps a touch that begins on a highlight or that its text tap action wants; any other
// goes on to the views below (a row's cell) from beginning to end.
void RichTextLabel::touchesBegan(const Touch& touch) {
  pressed_ = highlightRangeAt(touch.locationIn(this));
  passingOn_ = !pressed_ && !textTap_;
  if (passingOn_) return View::touchesBegan(touch);
  // Redrawn only so the pressed border appears.
  if (pressed_) setNeedsDisplay();
}

void RichTextLabel::touchesMoved(const Touch& touch) {
  if (passingOn_) return View::touchesMoved(touch);
  // Leaving the pressed range drops the press for good: coming back onto it does not restore it,
  // so lifting there gives no highlight tap.
  if (pressed_ && highlightRangeAt(touch.locationIn(this)) != pressed_) {
    pressed_.reset();
    setNeedsDisplay();
  }
}

void RichTextLabel::touchesCancelled(const Touch& touch) {
  pressed_.reset();
  setNeedsDisplay();
  // std::exchange clears the flag in any case, but only a touch that was handed on is cancelled
  // below too.
  if (std::exchange(passingOn_, false)) View::touchesCancelled(touch);
}

void RichTextLabel::touchesEnded(const Touch& touch) {
  if (std::exchange(passingOn_, false)) return View::touchesEnded(touch);
  size_t index = 0;
  // Copied before the reset, since the tap decision compares against it.
  const auto pressed = pressed_;
  const auto range = highlightRangeAt(touch.locationIn(this), &index);
  pressed_.reset();
  setNeedsDisplay();
  // Holds a strong reference so the label outlives the actions, even if an action drops the last
  // other reference to it.
  auto keep = shared_from_this();
  // A highlight tap needs the finger to lift on the same range it came down on.
  if (range && range == pressed) {
    if (highlightTap_) highlightTap_(*this, text_, *range, bounds());
  } else if (!range && textTap_) {
    // Also reached for a touch that began on a highlight but lifted off every highlight. Example:
    // length 10, lifted past the last character gives {10, 0}.
    textTap_(*this, text_, {index, index < text_.length() ? 1u : 0u}, bounds());
  }
}

void RichTextLabel::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  if (!layout_) return;
  const double dy = verticalOffset();
  // The text is drawn into a picture of the label's size: lines beyond its bounds are cut there.
  context.saveState();
  context.clipToRect(bounds());
  const std::vector<RichTextLine>& lines = layout_->lines();
  // The lines shown: within the number of lines and wholly inside the bounds (the first one always).
  size_t shownCount = lines_ > 0 ? std::min(lines.size(), static_cast<size_t>(lines_)) : lines.size();
  // Trailing lines whose descent passes the bounds by more than half a point are dropped. Example:
  // height 40, no shift, baseline 36, descent 5 reaches 41, so that line goes.
  while (shownCount > 1 && lines[shownCount - 1].position.y + lines[shownCount - 1].descent + dy > bounds().height() + 0.5)
    --shownCount;
  for (size_t index = 0; index < shownCount; ++index) {
    const RichTextLine& line = lines[index];
    // The border is painted before the line's text, so it lies behind it, and only on lines whose
    // range meets the pressed range.
    if (pressed_) {
      if (auto h = text_.highlightAt(pressed_->location); h && h->backgroundBorder &&
                                                           line.range.location < pressed_->end() &&
                                                           pressed_->location < line.range.end()) {
        const RichTextBorder& b = *h->backgroundBorder;
        // Only the top and bottom insets change the box; it spans the line's full width.
        gfx::Rect r = line.bounds();
        r.origin.y += dy + b.insets.top;
        r.size.height -= b.insets.top + b.insets.bottom;
        context.setFillColor(b.fillColor);
        context.fillPath(gfx::Path::roundedRect(r, b.cornerRadius));
      }
    }
    const gfx::Rect box{line.position.x, line.position.y - line.ascent + dy, line.width + 1, line.ascent + line.descent};
    // The ellipsis is drawn only when lines were left out. The line then gets all the width up to
    // the label's right edge.
    if (truncates_ && index + 1 == shownCount && shownCount < lines.size()) {
      const double width = bounds().width() - line.position.x;
      context.drawText(Label::truncatedLine(layout_->text().attributed(), line.range.location, width,
                                            LineBreakMode::TruncateTail),
                       {box.x(), box.y(), width, box.height()}, gfx::TextAlignment::Left, 1);
      continue;
    }
    // Drawn from the layout's text, so a layout set through setTextLayout shows its own
    // attributes.
    context.drawText(layout_->text().attributed().substring(line.range), box);
  }
  context.restoreState();
}

std::string RichTextLabel::debugDetails() const { return "text=\"" + text_.plainText() + "\""; }

}  // namespace ui

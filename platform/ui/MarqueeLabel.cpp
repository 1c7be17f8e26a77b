/*
 * Works out the marquee's scroll position from the clock on each draw instead of ticking a timer.
 * restartLabel stamps start_ with the current time, and scrollOffset maps the time since then onto
 * a repeating round of rest followed by movement. draw paints up to two copies of the text at that
 * offset inside a transparency layer, then erases the edges with fade strips.
 */
#include "platform/ui/MarqueeLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Clock.h"
#include "platform/gfx/DrawingContext.h"

namespace ui {

MarqueeLabel::MarqueeLabel() : MarqueeLabel(gfx::Rect{}) {}

MarqueeLabel::MarqueeLabel(const gfx::Rect& frame) : Label(frame) { restartLabel(); }

void MarqueeLabel::setRate(double pointsPerSecond) {
  // Negative values are clamped to 0. A rate of 0 makes scrollOffset return 0, so the text stays
  // at its start.
  rate_ = std::max(0.0, pointsPerSecond);
  restartLabel();
}

void MarqueeLabel::setFadeLength(double length) {
  fadeLength_ = std::max(0.0, length);
  // The fade length does not change the course, so it only redraws and does not restart.
  setNeedsDisplay();
}

void MarqueeLabel::setTrailingBuffer(double buffer) {
  trailingBuffer_ = std::max(0.0, buffer);
  restartLabel();
}

void MarqueeLabel::setAnimationDelay(double seconds) {
  animationDelay_ = std::max(0.0, seconds);
  restartLabel();
}

void MarqueeLabel::setText(std::string text) {
  Label::setText(std::move(text));
  restartLabel();
}

void MarqueeLabel::setAttributedText(std::optional<gfx::AttributedString> text) {
  Label::setAttributedText(std::move(text));
  restartLabel();
}

void MarqueeLabel::setFont(const gfx::Font& font) {
  Label::setFont(font);
  restartLabel();
}

void MarqueeLabel::restartLabel() {
  start_ = base::Clock::shared().now();
  setNeedsDisplay();
}

void MarqueeLabel::boundsDidChange(const gfx::Rect& oldBounds) {
  Label::boundsDidChange(oldBounds);
  // Only a change of width restarts the course, because width alone decides whether the text
  // scrolls; a change of height or position keeps the text where it is.
  if (oldBounds.width() != bounds().width()) restartLabel();
}

double MarqueeLabel::textWidth() const {
  const gfx::AttributedString text = attributedText();
  if (text.empty()) return 0;
  gfx::TextLayoutOptions oneLine;
  oneLine.maxLines = 1;
  // Rounded up to whole points, measured on a single line with no width limit.
  return std::ceil(gfx::TextMetrics::boundingSize(text, oneLine).width);
}

bool MarqueeLabel::scrolls() const { return textWidth() > bounds().width(); }

double MarqueeLabel::scrollOffset() const {
  if (rate_ <= 0 || !scrolls()) return 0;
  const double distance = textWidth() + trailingBuffer_;
  // One round is the rest plus the travel. For example, width 200, buffer 20, rate 30 and delay 1
  // give distance 220 and a round of 1 + 220/30 ≈ 8.33 s.
  const double round = animationDelay_ + distance / rate_;
  // In whole microseconds, so that a course the clock moved by whole steps lands on whole points.
  const double elapsed = std::max(0.0, std::round((base::Clock::shared().now() - start_) * 1e6) / 1e6);
  const double intoRound = std::fmod(elapsed, round);
  // With the numbers above, 3 s into a round gives (3 − 1) × 30 = 60 points, while 9 s wraps to
  // about 0.67 s and rests at 0.
  if (intoRound <= animationDelay_) return 0;
  // Capped at the full distance, so the end of a round never overshoots the point where the copy
  // takes the text's place.
  return std::min(distance, (intoRound - animationDelay_) * rate_);
}

void MarqueeLabel::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  if (!scrolls()) {
    Label::draw(context, rect);
    return;
  }
  const gfx::AttributedString text = attributedText();
  const gfx::Rect b = bounds();
  const double width = textWidth();
  const double offset = scrollOffset();
  gfx::TextLayoutOptions oneLine;
  oneLine.maxLines = 1;
  const double height = gfx::TextMetrics::boundingSize(text, oneLine).height;
  const double top = b.y() + std::max(0.0, (b.height() - height) / 2);

  context.saveState();
  context.clipToRect(b);
  // The text and its fades as one picture, so that the fades take away only the text.
  context.beginTransparencyLayer();
  // The text and its copy, one text width plus the buffer apart. Either copy is skipped when it
  // lies wholly outside the bounds.
  for (const double x : {b.x() - offset, b.x() - offset + width + trailingBuffer_}) {
    if (x >= b.maxX() || x + width <= b.x()) continue;
    context.drawText(text, {x, top, width, height}, gfx::TextAlignment::Left, 1);
  }
  drawFade(context, false);
  // The leading fade appears only while the text has moved away from its start.
  if (offset > 0) drawFade(context, true);
  context.endTransparencyLayer();
  context.restoreState();
}

// One-point strips that take away more of the text the nearer they lie to the edge.
void MarqueeLabel::drawFade(gfx::DrawingContext& context, bool leading) const {
  const gfx::Rect b = bounds();
  // Capped at half the width, so the two fades never overlap.
  const double length = std::min(fadeLength_, b.width() / 2);
  const int steps = int(std::ceil(length));
  if (steps <= 0) return;
  context.saveState();
  context.setBlendMode(gfx::BlendMode::DestinationOut);
  for (int i = 0; i < steps; ++i) {
    // The last strip can be narrower than a point. For example, length 2.5 gives strips of 1, 1
    // and 0.5.
    const double strip = std::min(1.0, length - i);
    const double fromEdge = i + strip / 2;  // the strip's middle, from the edge
    const double x = leading ? b.x() + i : b.maxX() - i - strip;
    // With DestinationOut, the fill's alpha sets how much of the text is taken away. For length 3
    // the strips' middles lie at 0.5, 1.5 and 2.5, giving alphas of about 0.83, 0.5 and 0.17 from
    // the edge inward.
    context.setFillColor(gfx::Color::white(0, 1 - fromEdge / length));
    context.fillRect({x, b.y(), strip, b.height()});
  }
  context.restoreState();
}

std::string MarqueeLabel::debugDetails() const {
  std::string details = Label::debugDetails();
  if (scrolls()) details += " scrolling";
  return details;
}

}  // namespace ui

#pragma once
// A one-line label that scrolls a text longer than its width, from right to left, without end. Each
// round the text rests at its start for `animationDelay` seconds, then moves left at `rate` points a
// second until the copy that follows it, `trailingBuffer` points behind, has taken its place. The
// right edge fades out over `fadeLength` points, and the left edge too while the text is away from
// its start. A text that fits is drawn as a label draws it, and stays still.
//
// The course runs on the run loop's clock from the moment the text, its font or the label's width
// last changed: a picture taken at a time shows where the text is then, and tests move it by
// advancing the clock. Nothing ticks in between, so a still or hidden label costs nothing.
#include <string>

#include "platform/ui/Label.h"

namespace ui {

class MarqueeLabel : public Label {
 public:
  MarqueeLabel();
  explicit MarqueeLabel(const gfx::Rect& frame);

  // Points a second; 0 keeps the text at its start.
  double rate() const { return rate_; }
  void setRate(double pointsPerSecond);
  double fadeLength() const { return fadeLength_; }
  void setFadeLength(double length);
  // The gap between the end of the text and the start of its copy.
  double trailingBuffer() const { return trailingBuffer_; }
  void setTrailingBuffer(double buffer);
  // The rest at the start of every round, in seconds.
  double animationDelay() const { return animationDelay_; }
  void setAnimationDelay(double seconds);

  // As the label's own, and each starts the course again from the start.
  void setText(std::string text);
  void setAttributedText(std::optional<gfx::AttributedString> text);
  void setFont(const gfx::Font& font);
  // Back to the start, resting there for the delay.
  void restartLabel();

  // The text is wider than the label, so it scrolls.
  bool scrolls() const;
  // How far the text has moved left of its start now (0 while resting or when it fits).
  double scrollOffset() const;

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 protected:
  void boundsDidChange(const gfx::Rect& oldBounds) override;

 private:
  double textWidth() const;
  void drawFade(gfx::DrawingContext& context, bool leading) const;

  double rate_ = 30;
  double fadeLength_ = 0;
  double trailingBuffer_ = 0;
  double animationDelay_ = 1;
  double start_ = 0;
};

}  // namespace ui

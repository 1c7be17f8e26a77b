#include "platform/ui/SegmentedControl.h"

#include "platform/gfx/DrawingContext.h"
#include "platform/ui/Touch.h"

namespace ui {

SegmentedControl::SegmentedControl(std::vector<std::string> titles)
    : Control(gfx::Rect{0, 0, 60.0 * double(titles.size()), 29}), titles_(std::move(titles)) {
  setOpaque(false);
}

void SegmentedControl::setTitle(std::string title, size_t index) {
  if (index < titles_.size()) titles_[index] = std::move(title);
  setNeedsDisplay();
}

void SegmentedControl::insertSegment(std::string title, size_t index) {
  index = std::min(index, titles_.size());
  titles_.insert(titles_.begin() + long(index), std::move(title));
  if (selected_ >= int(index)) ++selected_;
  setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
  titles_.clear();
  selected_ = kNoSegment;
  setNeedsDisplay();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  selected_ = index >= 0 && size_t(index) < titles_.size() ? index : kNoSegment;
  setNeedsDisplay();
}

gfx::Rect SegmentedControl::rectForSegment(size_t index) const {
  if (titles_.empty()) return {};
  const double w = bounds().width() / double(titles_.size());
  return {bounds().x() + w * double(index), bounds().y(), w, bounds().height()};
}

int SegmentedControl::segmentAt(gfx::Point point) const {
  for (size_t i = 0; i < titles_.size(); ++i) {
    if (rectForSegment(i).contains(point)) return int(i);
  }
  return kNoSegment;
}

void SegmentedControl::endTracking(const Touch& touch, bool inside) {
  const int segment = segmentAt(touch.locationIn(this));
  if (segment == kNoSegment) return;
  if (momentary_) {
    sendActionsForControlEvents(ControlEventValueChanged);
    return;
  }
  if (segment == selected_) return;
  selected_ = segment;
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEventValueChanged);
}

void SegmentedControl::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  const gfx::Color tint = tintColor();
  const gfx::Font font = gfx::Font::systemFont(13);
  context.saveState();
  context.setStrokeColor(tint);
  for (size_t i = 0; i < titles_.size(); ++i) {
    const gfx::Rect r = rectForSegment(i);
    const bool on = int(i) == selected_;
    if (on) {
      context.setFillColor(tint);
      context.fillRect(r);
    }
    context.strokeRect(r);
    const double w = gfx::TextMetrics::width(titles_[i], font);
    context.drawText(titles_[i], {r.midX() - w / 2, r.midY() - font.lineHeight() / 2}, font,
                     on ? gfx::Color::whiteColor() : tint);
  }
  context.restoreState();
}

std::string SegmentedControl::debugDetails() const {
  std::string d = "segments=[";
  for (size_t i = 0; i < titles_.size(); ++i) d += (i ? "|" : "") + titles_[i];
  return d + "] selected=" + std::to_string(selected_);
}

}  // namespace ui

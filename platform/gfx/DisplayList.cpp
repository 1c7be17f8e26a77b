#include "platform/gfx/DisplayList.h"

namespace gfx {

// Replay leaves calls_ intact, so one list can be played any number of times, and each play
// repeats every call.
void DisplayList::replay(DrawingContext& target) const {
  for (const auto& call : calls_) call(target);
}

void DisplayList::saveState() {
  // The state is pushed here so the mirrored stack stays in step with the target's own stack
  // during replay.
  saved_.push_back(state_);
  keep([](DrawingContext& c) { c.saveState(); });
}

void DisplayList::restoreState() {
  // When the restore is ignored, nothing is kept, so the target never receives the unbalanced
  // restore either.
  if (saved_.empty()) return;  // unbalanced restores are ignored, as the platform does
  state_ = saved_.back();
  saved_.pop_back();
  keep([](DrawingContext& c) { c.restoreState(); });
}

void DisplayList::concatTransform(const AffineTransform& t) {
  // The new transform is applied to points before the existing one. For example, translate(10, 0)
  // after scale(2, 2) maps x = 1 to 11 and then to 22.
  state_.transform = t.concat(state_.transform);
  keep([t](DrawingContext& c) { c.concatTransform(t); });
}

void DisplayList::setFillColor(const Color& color) {
  state_.fillColor = color;
  keep([color](DrawingContext& c) { c.setFillColor(color); });
}

void DisplayList::setStrokeColor(const Color& color) {
  state_.strokeColor = color;
  keep([color](DrawingContext& c) { c.setStrokeColor(color); });
}

void DisplayList::setLineWidth(double w) {
  state_.lineWidth = w;
  keep([w](DrawingContext& c) { c.setLineWidth(w); });
}

void DisplayList::setLineCap(LineCap cap) {
  state_.lineCap = cap;
  keep([cap](DrawingContext& c) { c.setLineCap(cap); });
}

void DisplayList::setLineJoin(LineJoin join) {
  state_.lineJoin = join;
  keep([join](DrawingContext& c) { c.setLineJoin(join); });
}

void DisplayList::setLineDash(double phase, std::vector<double> lengths) {
  state_.lineDashPhase = phase;
  // The lengths are copied into state_ before the capture moves them into the lambda; doing it the
  // other way round would leave state_ with the moved-from vector.
  state_.lineDash = lengths;
  keep([phase, lengths = std::move(lengths)](DrawingContext& c) { c.setLineDash(phase, lengths); });
}

void DisplayList::setAlpha(double alpha) {
  state_.alpha = alpha;
  keep([alpha](DrawingContext& c) { c.setAlpha(alpha); });
}

void DisplayList::setBlendMode(BlendMode mode) {
  state_.blendMode = mode;
  keep([mode](DrawingContext& c) { c.setBlendMode(mode); });
}

// Drawing and clipping calls are only kept and never change state_, since GraphicsState holds no
// clip or path.
void DisplayList::fillRect(const Rect& r) {
  keep([r](DrawingContext& c) { c.fillRect(r); });
}

void DisplayList::strokeRect(const Rect& r) {
  keep([r](DrawingContext& c) { c.strokeRect(r); });
}

void DisplayList::clearRect(const Rect& r) {
  keep([r](DrawingContext& c) { c.clearRect(r); });
}

void DisplayList::fillPath(const Path& path, bool evenOdd) {
  keep([path, evenOdd](DrawingContext& c) { c.fillPath(path, evenOdd); });
}

void DisplayList::strokePath(const Path& path) {
  keep([path](DrawingContext& c) { c.strokePath(path); });
}

void DisplayList::clipToRect(const Rect& r) {
  keep([r](DrawingContext& c) { c.clipToRect(r); });
}

void DisplayList::clipToPath(const Path& path) {
  keep([path](DrawingContext& c) { c.clipToPath(path); });
}

// The lambda holds its own copy of the shared pointer, so the picture stays alive for as long as
// the list does.
void DisplayList::drawImage(const ImagePtr& image, const Rect& r) {
  keep([image, r](DrawingContext& c) { c.drawImage(image, r); });
}

void DisplayList::drawText(const AttributedString& text, const Rect& r, TextAlignment alignment, int maxLines) {
  keep([text, r, alignment, maxLines](DrawingContext& c) { c.drawText(text, r, alignment, maxLines); });
}

// Layers are not counted here; a missing end is simply passed on to the target at replay.
void DisplayList::beginTransparencyLayer() {
  keep([](DrawingContext& c) { c.beginTransparencyLayer(); });
}

void DisplayList::endTransparencyLayer(const std::optional<Shadow>& shadow) {
  keep([shadow](DrawingContext& c) { c.endTransparencyLayer(shadow); });
}

}  // namespace gfx

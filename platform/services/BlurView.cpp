#include "platform/services/BlurView.h"

#include <algorithm>
#include <sstream>

#include "platform/gfx/DrawingContext.h"

namespace services {

BlurView::BlurView() = default;

BlurView::BlurView(const gfx::Rect& frame) : ui::View(frame) {}

void BlurView::setBlurRadius(double radius) {
  blurRadius_ = std::max(0.0, radius);
  setNeedsDisplay();
}

void BlurView::setDynamic(bool dynamic) {
  dynamic_ = dynamic;
  setNeedsDisplay();
}

void BlurView::didMoveToWindow() {
  if (window()) ++blurCount_;
}

bool BlurView::hasOwnTint() const {
  // The base view answers the inherited tint when none of its own is set; a tint equal to the one
  // around it would look the same either way.
  const auto parent = superview();
  const gfx::Color inherited = parent ? parent->tintColor() : ui::View().tintColor();
  return !(tintColor() == inherited);
}

void BlurView::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  if (blurRadius_ <= 0) return;  // nothing blurred: the content shows through
  context.saveState();
  context.setFillColor(hasOwnTint() ? tintColor() : gfx::Color::white(1, 0.6));
  context.fillRect(bounds());
  context.restoreState();
}

std::string BlurView::debugDetails() const {
  std::ostringstream details;
  details << "blurRadius=" << blurRadius_ << " dynamic=" << (dynamic_ ? "YES" : "NO");
  return details.str();
}

}  // namespace services

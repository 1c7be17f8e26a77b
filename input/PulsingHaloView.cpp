#include "input/PulsingHaloView.h"

#include <algorithm>

#include "platform/base/Strings.h"
#include "platform/gfx/DrawingContext.h"

PulsingHaloView::PulsingHaloView(int haloLayerNumber, double radius, double animationDuration, const gfx::Color& color)
    : ui::View(gfx::Rect{0, 0, 2 * radius, 2 * radius}),
      haloLayerNumber_(haloLayerNumber),
      radius_(radius),
      animationDuration_(animationDuration),
      haloColor_(color) {
  setUserInteractionEnabled(false);  // the microphone in front takes the taps
}

void PulsingHaloView::setHaloLayerNumber(int number) {
  haloLayerNumber_ = std::max(number, 0);
  setNeedsDisplay();
}

// The rings as they stand at the start of a pulse: evenly spaced from the centre out to the radius,
// each fainter than the one inside it.
void PulsingHaloView::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  if (haloLayerNumber_ <= 0) return;
  const gfx::Point middle{bounds().width() / 2, bounds().height() / 2};
  for (int ring = haloLayerNumber_; ring >= 1; --ring) {
    const double r = radius_ * ring / haloLayerNumber_;
    context.setFillColor(haloColor_.withAlpha(0.45 * (1.0 - static_cast<double>(ring - 1) / haloLayerNumber_)));
    context.fillEllipse({middle.x - r, middle.y - r, 2 * r, 2 * r});
  }
}

std::string PulsingHaloView::debugDetails() const {
  return base::format("halo=%d radius=%g", haloLayerNumber_, radius_);
}

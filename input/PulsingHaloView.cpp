#include "input/PulsingHaloView.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Clock.h"
#include "platform/base/Strings.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"

namespace {

// The endless animation on the halo's layer is the pulse's anchor on the clock: its start is the
// moment the first ring was born, and removing it (with the view) ends the pulse.
constexpr const char* kPulseKey = "pulse";

// A ring's opacity over its life: full at birth, half by a fifth of the way out, gone at the rim.
constexpr double kHalfOpacityAt = 0.2;

double opacityAt(double phase) {
  if (phase < kHalfOpacityAt) return 1.0 - 0.5 * phase / kHalfOpacityAt;
  return 0.5 * (1.0 - (phase - kHalfOpacityAt) / (1.0 - kHalfOpacityAt));
}

}  // namespace

PulsingHaloView::PulsingHaloView(int haloLayerNumber, double radius, double animationDuration, const gfx::Color& color)
    : ui::View(gfx::Rect{0, 0, 2 * radius, 2 * radius}),
      haloLayerNumber_(std::max(haloLayerNumber, 0)),
      radius_(radius),
      animationDuration_(animationDuration),
      haloColor_(color) {
  setUserInteractionEnabled(false);  // the microphone in front takes the taps
  auto pulse = ui::BasicAnimation::make(kPulseKey, 0.0, 1.0, animationDuration_);
  pulse->timingFunction = ui::TimingFunction::Linear;
  pulse->repeatCount = ui::Animation::kRepeatForever;
  layer().addAnimation(pulse, kPulseKey);
}

void PulsingHaloView::setHaloLayerNumber(int number) {
  haloLayerNumber_ = std::max(number, 0);
  setNeedsDisplay();
}

std::vector<PulsingHaloView::Ring> PulsingHaloView::rings() const {
  std::vector<Ring> rings;
  const auto start = layer().startTimeForKey(kPulseKey);
  if (!start || haloLayerNumber_ <= 0 || animationDuration_ <= 0) return rings;
  const double elapsed = base::Clock::shared().now() - *start;
  const double spacing = animationDuration_ / haloLayerNumber_;
  for (int ring = 0; ring < haloLayerNumber_; ++ring) {
    const double age = elapsed - ring * spacing;
    if (age < 0) break;  // not born yet, nor any ring after it
    const double phase = std::fmod(age, animationDuration_) / animationDuration_;
    rings.push_back({radius_ * phase, haloColor_.alpha() * opacityAt(phase)});
  }
  return rings;
}

void PulsingHaloView::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  const gfx::Point middle{bounds().width() / 2, bounds().height() / 2};
  for (const Ring& ring : rings()) {
    if (ring.radius <= 0 || ring.alpha <= 0) continue;
    context.setFillColor(haloColor_.withAlpha(ring.alpha));
    context.fillEllipse({middle.x - ring.radius, middle.y - ring.radius, 2 * ring.radius, 2 * ring.radius});
  }
}

std::string PulsingHaloView::debugDetails() const {
  return base::format("halo=%d radius=%g", haloLayerNumber_, radius_);
}

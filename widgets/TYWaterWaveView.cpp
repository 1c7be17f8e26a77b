/*
 * Draws an animated fill level as two wave shapes that are clipped to the view and redrawn on
 * every display-link tick. setUp and sizeChanged derive the wave geometry from the bounds.
 * startWave creates the shapes and the link. Each tick runs updateWave, which advances the
 * breathing, the level and the phase and then rebuilds both paths through wavePath. setPercent
 * only moves the target, and the level walks to it a fixed step per frame. stopWave and reset end
 * the link, and reset also returns the level to the bottom and drops both shapes.
 */
#include "widgets/TYWaterWaveView.h"

#include <cmath>
#include <numbers>

#include "platform/ui/DisplayLink.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeView.h"

TYWaterWaveView::TYWaterWaveView() : TYWaterWaveView(gfx::Rect{}) {}

TYWaterWaveView::TYWaterWaveView(const gfx::Rect& frame) : ui::View(frame) {
  setBackgroundColor(gfx::Color::clearColor());
  // Clipping keeps wave crests that rise above the top edge from drawing outside the view.
  layer().masksToBounds = true;
  setUp();
  // Needed after setUp because waveCycle_ is only set here. With an empty frame the width is 0, so
  // waveCycle_ stays 0 until a real size arrives.
  sizeChanged();
}

TYWaterWaveView::~TYWaterWaveView() { reset(); }

void TYWaterWaveView::setUp() {
  waterWaveHeight_ = bounds().height() / 2;
  waterWaveWidth_ = bounds().width();
  firstWaveColor_ = gfx::Color::rgba(223 / 255.0, 83 / 255.0, 64 / 255.0, 1);
  secondWaveColor_ = gfx::Color::rgba(236 / 255.0, 90 / 255.0, 66 / 255.0, 1);
  waveGrowth_ = kWaveGrowth;
  waveSpeed_ = kWaveSpeed;
  // Starts the level at the bottom edge, which shows an empty vessel, with the breathing at its
  // maximum.
  resetProperties();
}

void TYWaterWaveView::resetProperties() {
  currentWavePointY_ = bounds().height();
  variable_ = kMaxVariable;
  increase_ = false;
  offsetX_ = 0;
}

void TYWaterWaveView::boundsDidChange(const gfx::Rect& oldBounds) {
  ui::View::boundsDidChange(oldBounds);
  // Only a real size change rebuilds the geometry; a bounds change that keeps the size leaves it
  // as it is.
  if (oldBounds.size != bounds().size) sizeChanged();
}

void TYWaterWaveView::sizeChanged() {
  const gfx::Size size = bounds().size;
  waterWaveHeight_ = size.height / 2;
  waterWaveWidth_ = size.width;
  // Fits 1.15 full periods across the width. At 320 pt that is about 0.0226 radians per point. A
  // zero width keeps the old value and so avoids a division by zero.
  if (size.width > 0) waveCycle_ = 2.3 * std::numbers::pi / size.width;
  // A view built with zero height has its level at 0; once it gets a real height, the level moves
  // to the new bottom.
  if (currentWavePointY_ <= 0) currentWavePointY_ = size.height;
  for (const auto& shape : {firstWaveLayer_, secondWaveLayer_}) {
    if (shape) shape->setFrame(bounds());
  }
}

void TYWaterWaveView::setFirstWaveColor(const gfx::Color& color) {
  firstWaveColor_ = color;
  if (firstWaveLayer_) firstWaveLayer_->setFillColor(color);
}

void TYWaterWaveView::setSecondWaveColor(const gfx::Color& color) {
  secondWaveColor_ = color;
  if (secondWaveLayer_) secondWaveLayer_->setFillColor(color);
}

void TYWaterWaveView::setPercent(double percent) {
  // The sign records whether the target went up or down. updateWave uses the magnitude to step
  // towards the target in either case. An equal percent leaves the sign as it is.
  if (percent < percent_) waveGrowth_ = -std::abs(waveGrowth_);
  else if (percent > percent_) waveGrowth_ = std::abs(waveGrowth_);
  percent_ = percent;
}

void TYWaterWaveView::startWave() {
  auto makeShape = [this](const gfx::Color& color) {
    // The shapes are sized to the current bounds, and sizeChanged keeps their frames in step
    // afterwards.
    auto shape = std::make_shared<ui::ShapeView>(gfx::Rect{0, 0, bounds().width(), bounds().height()});
    shape->setFillColor(color);
    addSubview(shape);
    return shape;
  };
  if (!firstWaveLayer_) firstWaveLayer_ = makeShape(firstWaveColor_);
  if (!secondWaveLayer_) secondWaveLayer_ = makeShape(secondWaveColor_);
  // Only one link exists at a time, so calling startWave again does not speed the wave up.
  if (!waveDisplaylink_) {
    // The destructor ends the link.
    waveDisplaylink_ =
        ui::DisplayLink::make(guarded<TYWaterWaveView>([](TYWaterWaveView& self, ui::DisplayLink&) { self.updateWave(); }));
    waveDisplaylink_->addToRunLoop();
  }
}

void TYWaterWaveView::stopWave() {
  if (!waveDisplaylink_) return;
  // The link is invalidated before it is dropped, so it fires no more ticks once stopWave returns.
  waveDisplaylink_->invalidate();
  waveDisplaylink_.reset();
}

void TYWaterWaveView::reset() {
  stopWave();
  resetProperties();
  // After this both pointers are empty, so the next startWave makes fresh shapes in the current
  // colours.
  for (auto* shape : {&firstWaveLayer_, &secondWaveLayer_}) {
    if (*shape) (*shape)->removeFromSuperview();
    shape->reset();
  }
}

void TYWaterWaveView::updateWave() {
  // Breathing: the crests swing between 7 and 11.2 points, one way in 60 frames.
  variable_ = increase_ ? variable_ + 0.01f : variable_ - 0.01f;
  if (variable_ <= kMinVariable) increase_ = true;
  if (variable_ >= kMaxVariable) increase_ = false;
  waveAmplitude_ = variable_ * kAmplitudeUnit;

  // The level walks towards the target line and then steps back and forth across it.
  const double target = 2 * waterWaveHeight_ * (1 - percent_);
  const double g = waveGrowth_;
  // The step goes towards the target for either sign of g. Once the level is within one step of
  // the target, it alternates across the line.
  if (g > 0) currentWavePointY_ = currentWavePointY_ > target ? currentWavePointY_ - g : currentWavePointY_ + g;
  else if (g < 0) currentWavePointY_ = currentWavePointY_ < target ? currentWavePointY_ - g : currentWavePointY_ + g;

  // 0.2/π radians per frame, so the wave rolls one full period in about 99 frames.
  offsetX_ += waveSpeed_;

  if (firstWaveLayer_) firstWaveLayer_->setPath(wavePath(false));
  if (secondWaveLayer_) secondWaveLayer_->setPath(wavePath(true));
}

gfx::Path TYWaterWaveView::wavePath(bool cosine) const {
  const double level = currentWavePointY_;
  const double height = bounds().height();
  gfx::Path path;
  path.moveTo({0, level});
  // Samples every point from 0 to the width inclusive, so the right edge gets a wave point as
  // well.
  for (double x = 0; x <= waterWaveWidth_; x += 1) {
    const double phase = waveCycle_ * x + offsetX_;
    // The cosine shape runs a quarter period ahead of the sine shape at the same amplitude and
    // level.
    path.lineTo({x, waveAmplitude_ * (cosine ? std::cos(phase) : std::sin(phase)) + level});
  }
  // Closes down to both bottom corners so that the fill covers everything below the crest line.
  path.lineTo({waterWaveWidth_, height});
  path.lineTo({0, height});
  path.close();
  return path;
}

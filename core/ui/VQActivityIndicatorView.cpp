/*
 * Draws the fin spinner and steps it with a repeating timer. initialization sets the look through
 * the setters, and the fin-size and radius setters resize the view around its kept centre.
 * startAnimating schedules a timer every stepDuration that calls advanceStep, which moves the
 * brightest fin and asks for a redraw. draw then fills each fin, rotated into place, with the
 * alpha from alphaOfFin. Changing the step duration while animating restarts the timer so the new
 * interval applies.
 */
#include "core/ui/VQActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "platform/base/Timer.h"
#include "platform/gfx/DrawingContext.h"

VQActivityIndicatorView::VQActivityIndicatorView() : ui::ActivityIndicatorView(ui::ActivityIndicatorStyle::Gray) {
  initialization();
}

VQActivityIndicatorView::VQActivityIndicatorView(const gfx::Rect& frame) : VQActivityIndicatorView() {
  // The indicator's size comes from its radius and fins; only the place of the frame is kept.
  setCenter(frame.center());
}

VQActivityIndicatorView::~VQActivityIndicatorView() {
  if (stepTimer_) stepTimer_->invalidate();
}

void VQActivityIndicatorView::initialization() {
  setHidesWhenStopped(true);
  setBackgroundColor(std::nullopt);
  setDirection(-1);
  setRoundedCoreners({2, 2});
  setStepDuration(0.1);
  setNumberOfSteps(12);
  setColor(gfx::Color::darkGrayColor());
  setFinSize({3, 10});
  setIndicatorRadius(7);
}

void VQActivityIndicatorView::setStepDuration(double seconds) {
  // A zero or negative duration falls back to 0.1 s.
  stepDuration_ = seconds > 0 ? seconds : 0.1;
  if (isAnimating()) {
    stopAnimating();
    startAnimating();
  }
}

void VQActivityIndicatorView::setNumberOfSteps(int steps) {
  steps_ = steps < 1 ? 1 : steps;
  // Keeps the current step inside the new count: step 10 with 8 steps becomes 2.
  step_ %= steps_;
  setNeedsDisplay();
}

void VQActivityIndicatorView::setFinSize(gfx::Size size) {
  finSize_ = size;
  resize();
}

void VQActivityIndicatorView::setIndicatorRadius(double radius) {
  radius_ = radius;
  resize();
}

void VQActivityIndicatorView::resize() {
  const gfx::Point center = this->center();
  // With the default look this is 2 × 7 + 2 × 10 = 34 points.
  const double side = 2 * radius_ + 2 * finSize_.height;
  setBounds({0, 0, side, side});
  setCenter(center);
  setNeedsDisplay();
}

gfx::Size VQActivityIndicatorView::sizeThatFits(gfx::Size) const {
  const double side = 2 * radius_ + 2 * finSize_.height;
  return {side, side};
}

double VQActivityIndicatorView::alphaOfFin(int fin) const {
  // How many steps this fin lies behind the brightest one, in the direction of travel.
  int behind = direction_ < 0 ? (step_ - fin) : (fin - step_);
  // With 12 steps, step 3 and direction −1, fin 5 gives 3 − 5 = −2, wrapped to 10, so its alpha is
  // 1 − 10/12 ≈ 0.17. Fin 3 gets alpha 1.
  behind = ((behind % steps_) + steps_) % steps_;
  return 1.0 - static_cast<double>(behind) / steps_;
}

void VQActivityIndicatorView::startAnimating() {
  // Returns early so a second start does not add a second timer.
  if (isAnimating()) return;
  ui::ActivityIndicatorView::startAnimating();
  // The destructor ends the timer.
  stepTimer_ = base::Timer::scheduled(
      stepDuration_, true, guarded<VQActivityIndicatorView>([](VQActivityIndicatorView& self, base::Timer&) {
        self.advanceStep();
      }),
      base::RunLoopMode::Common);
}

void VQActivityIndicatorView::stopAnimating() {
  if (stepTimer_) stepTimer_->invalidate();
  stepTimer_.reset();
  ui::ActivityIndicatorView::stopAnimating();
}

void VQActivityIndicatorView::advanceStep() {
  // Clockwise on screen means rising fin indexes (fin 0 at the top, then to the right).
  step_ = (step_ + (direction_ < 0 ? 1 : steps_ - 1)) % steps_;
  setNeedsDisplay();
}

void VQActivityIndicatorView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  const gfx::Point middle{bounds().width() / 2, bounds().height() / 2};
  for (int fin = 0; fin < steps_; ++fin) {
    context.saveState();
    context.translate(middle.x, middle.y);
    context.rotate(2 * std::numbers::pi * fin / steps_);
    context.setFillColor(color().withAlpha(color().alpha() * alphaOfFin(fin)));
    // Each fin is drawn straight above the centre, from radius + fin length up to radius, before
    // the rotation turns it into place.
    const gfx::Rect finRect{-finSize_.width / 2, -(radius_ + finSize_.height), finSize_.width, finSize_.height};
    context.fillPath(gfx::Path::roundedRect(finRect, std::min(cornerRadii_.width, cornerRadii_.height)));
    context.restoreState();
  }
}

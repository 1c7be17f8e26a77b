#pragma once
// The loading spinner of the base screens: a ring of fins around a centre, the brightest fin moving
// on by one every step while it animates, the fins behind it fading (fin k behind has alpha
// 1 - k / steps). Its size follows from its radius and fin length, whatever frame it was given.
#include <memory>

#include "platform/ui/ActivityIndicatorView.h"

namespace base {
class Timer;
}

class VQActivityIndicatorView : public ui::ActivityIndicatorView {
 public:
  VQActivityIndicatorView();
  explicit VQActivityIndicatorView(const gfx::Rect& frame);
  ~VQActivityIndicatorView() override;

  // The fixed look: hides when stopped, clear background, clockwise, fins 3 × 10 with corners 2 × 2,
  // 12 steps of 0.1 s, dark grey, radius 7 (a square of 34 points).
  void initialization();

  // Fin-indicator settings.
  int direction() const { return direction_; }  // -1: the brightest fin travels clockwise
  void setDirection(int direction) { direction_ = direction < 0 ? -1 : 1; }
  gfx::Size roundedCoreners() const { return cornerRadii_; }
  void setRoundedCoreners(gfx::Size radii) { cornerRadii_ = radii; }
  double stepDuration() const { return stepDuration_; }
  void setStepDuration(double seconds);
  int numberOfSteps() const { return steps_; }
  void setNumberOfSteps(int steps);
  gfx::Size finSize() const { return finSize_; }
  void setFinSize(gfx::Size size);
  double indicatorRadius() const { return radius_; }
  // Also gives the view its size: 2 × radius + 2 × fin length square, centre kept.
  void setIndicatorRadius(double radius);

  // The brightest fin's index (0 at the top) and a fin's alpha now.
  int currentStep() const { return step_; }
  double alphaOfFin(int fin) const;

  void startAnimating();
  void stopAnimating();

  gfx::Size sizeThatFits(gfx::Size size) const override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;

 private:
  void resize();
  void advanceStep();

  int direction_ = 1;
  gfx::Size cornerRadii_{0, 0};
  double stepDuration_ = 0.1;
  int steps_ = 12;
  gfx::Size finSize_{2, 10};
  double radius_ = 10;
  int step_ = 0;
  std::shared_ptr<base::Timer> stepTimer_;
};

#pragma once
// The pulsing halo behind the dictation microphone: a number of rings that grow from the centre to
// the radius and fade, one pulse every animation duration. The rings are drawn from its settings;
// the view centres itself on `position`, in the superview's coordinates.
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/View.h"

class PulsingHaloView : public ui::View {
 public:
  PulsingHaloView(int haloLayerNumber, double radius, double animationDuration, const gfx::Color& color);

  int haloLayerNumber() const { return haloLayerNumber_; }
  void setHaloLayerNumber(int number);
  double radius() const { return radius_; }
  double animationDuration() const { return animationDuration_; }
  const gfx::Color& haloColor() const { return haloColor_; }
  gfx::Point position() const { return center(); }
  void setPosition(gfx::Point position) { setCenter(position); }

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 private:
  int haloLayerNumber_;
  double radius_;
  double animationDuration_;
  gfx::Color haloColor_;
};

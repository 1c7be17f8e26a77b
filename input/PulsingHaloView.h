#pragma once
// The pulsing halo behind the dictation microphone: a number of rings that each grow from the
// centre to the radius while they fade, one after another, so that a new ring is born every
// animation duration / number of rings and each takes the whole duration to reach the rim. The
// pulse runs on the clock from the halo's creation for as long as the halo lives (it never ends by
// itself, so settling does not wait for it); the view centres itself on `position`, in the
// superview's coordinates.
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/View.h"

class PulsingHaloView : public ui::View {
 public:
  // One ring as it stands at a moment of the pulse.
  struct Ring {
    double radius = 0;
    double alpha = 0;
  };

  PulsingHaloView(int haloLayerNumber, double radius, double animationDuration, const gfx::Color& color);

  int haloLayerNumber() const { return haloLayerNumber_; }
  // A new number of rings spaces the births anew over the same duration.
  void setHaloLayerNumber(int number);
  double radius() const { return radius_; }
  double animationDuration() const { return animationDuration_; }
  const gfx::Color& haloColor() const { return haloColor_; }
  gfx::Point position() const { return center(); }
  void setPosition(gfx::Point position) { setCenter(position); }

  // The rings born so far, as they stand now on the clock, the oldest pulse first.
  std::vector<Ring> rings() const;

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 private:
  int haloLayerNumber_;
  double radius_;
  double animationDuration_;
  gfx::Color haloColor_;
};

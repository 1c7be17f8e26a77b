#pragma once
// Recognises a dragging finger once it has moved 10 points: Began, Changed while it moves, Ended on
// lift. An edge pan (the back swipe) only starts when the finger went down within 20 points of the
// left edge of its view.
#include "platform/ui/GestureRecognizer.h"

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;

  // Movement since the gesture began, in a view's coordinate scale (the window's when null).
  gfx::Point translationInView(const View* view) const;
  void setTranslation(gfx::Point translation) { start_ = {last_.x - translation.x, last_.y - translation.y}; }
  // Points per second of the last movement.
  gfx::Point velocity() const { return velocity_; }

  bool requiresLeftEdge() const { return leftEdge_; }
  void setRequiresLeftEdge(bool edge) { leftEdge_ = edge; }

  void touchesBegan(const Touch& touch) override;
  void touchesMoved(const Touch& touch) override;
  void touchesEnded(const Touch& touch) override;

 private:
  gfx::Point start_;
  gfx::Point last_;
  double lastTime_ = 0;
  gfx::Point velocity_;
  bool leftEdge_ = false;
  bool outsideEdge_ = false;
};

}  // namespace ui

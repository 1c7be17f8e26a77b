#pragma once
// Recognises taps: the finger goes down and up without moving more than 10 points, as many times as
// required (each tap within 0.35 s of the last one).
#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace base {
class Timer;
}

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  ~TapGestureRecognizer() override;

  int numberOfTapsRequired() const { return tapsRequired_; }
  void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }

  void touchesBegan(const Touch& touch) override;
  void touchesMoved(const Touch& touch) override;
  void touchesEnded(const Touch& touch) override;
  void reset() override;

 private:
  int tapsRequired_ = 1;
  int tapsSeen_ = 0;
  gfx::Point start_;
  std::shared_ptr<base::Timer> waitForNextTap_;
};

}  // namespace ui

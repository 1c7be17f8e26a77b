#pragma once
// Recognises a finger held still (within 10 points) for the minimum press duration on the clock;
// it then runs its actions with Began, with Changed as the finger moves, and with Ended on lift.
#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace base {
class Timer;
}

namespace ui {

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  ~LongPressGestureRecognizer() override;

  double minimumPressDuration() const { return minimumPressDuration_; }
  void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }

  void touchesBegan(const Touch& touch) override;
  void touchesMoved(const Touch& touch) override;
  void touchesEnded(const Touch& touch) override;
  void touchesCancelled(const Touch& touch) override;

 private:
  void stopTimer();

  double minimumPressDuration_ = 0.5;
  gfx::Point start_;
  std::shared_ptr<base::Timer> timer_;
};

}  // namespace ui

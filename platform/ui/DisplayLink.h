#pragma once
// A callback once per frame (60 a second) on the clock, while added to the run loop and not paused.
#include <functional>
#include <memory>

namespace base {
class Timer;
}

namespace ui {

class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
 public:
  using Callback = std::function<void(DisplayLink&)>;
  static constexpr double kFrameDuration = 1.0 / 60.0;

  static std::shared_ptr<DisplayLink> make(Callback callback);
  ~DisplayLink();

  // Starts the frames (in every run-loop mode, so they go on while scrolling).
  void addToRunLoop();
  void invalidate();
  bool isPaused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }
  // Frames between callbacks (1: every frame).
  int frameInterval() const { return interval_; }
  void setFrameInterval(int interval) { interval_ = interval < 1 ? 1 : interval; }
  // The time of the last frame, on the clock, and the time between frames.
  double timestamp() const { return timestamp_; }
  double duration() const { return kFrameDuration; }

 private:
  DisplayLink() = default;
  void frame();

  Callback callback_;
  std::shared_ptr<base::Timer> timer_;
  bool paused_ = false;
  int interval_ = 1;
  int frames_ = 0;
  double timestamp_ = 0;
};

}  // namespace ui

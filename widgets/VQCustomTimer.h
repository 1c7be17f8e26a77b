#pragma once
// A small clock face of hour, minute and second labels that counts whole seconds upwards from 0 on
// a 1-s timer (common modes, so it ticks while the user scrolls) and tells its delegate after each
// tick. The host starts, pauses and ends it and reads the count (the reading page's reading timer).
#include <memory>

#include "platform/ui/View.h"

namespace base {
class Timer;
}
namespace ui {
class Label;
}

class VQCustomTimerDelegate {
 public:
  virtual ~VQCustomTimerDelegate() = default;
  // After every tick, once the labels show the new count.
  virtual void customTimerChanged() {}
};

class VQCustomTimer : public ui::View {
 public:
  static constexpr const char* kNibName = "VQCustomTimer";
  static constexpr double kTickInterval = 1.0;

  // Outlets of the layout.
  std::shared_ptr<ui::Label> hourLabel;
  std::shared_ptr<ui::Label> minuteLabel;
  std::shared_ptr<ui::Label> secondLabel;
  std::weak_ptr<VQCustomTimerDelegate> delegate;

  // The last top-level object of the layout "VQCustomTimer", initialised; none without the layout.
  static std::shared_ptr<VQCustomTimer> getInstance();
  // The layout itself (what registerCustomTimerLayout registers under kNibName).
  static std::shared_ptr<VQCustomTimer> makeFromLayout();

  VQCustomTimer();
  explicit VQCustomTimer(const gfx::Rect& frame);
  ~VQCustomTimer() override;

  // Corner radii of the face and the labels, labels "00"; the count is left alone. Repeatable.
  void initialize();
  void awakeFromNib() override;

  // (Re)starts counting; a timer already running is replaced, the count kept.
  void startTimer();
  // Stops counting and keeps the count.
  void pauseTimer();
  // Stops counting and sets the count to 0; the labels keep their text until the next tick.
  void endTimer();
  long getTimeCount() const { return timeCount_; }
  bool isRunning() const { return runningTimer_ != nullptr; }
  void deleteTimer();
  // One tick: count + 1, the labels, the delegate.
  void runTimer();

 private:
  long timeCount_ = 0;
  std::shared_ptr<base::Timer> runningTimer_;
};

// Registers the layout "VQCustomTimer" with the nib registry.
void registerCustomTimerLayout();

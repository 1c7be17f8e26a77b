#pragma once
// The on-screen keyboard and the first responder. When a text input becomes first responder the
// keyboard shows in its own window at the bottom of the screen (the input's accessory view on top,
// its input view or the system keys below) and "KeyboardWillShowNotification" is posted; when no
// text input is first responder any more it hides with "KeyboardWillHideNotification". The user
// info carries "frameBegin" and "frameEnd" (x, y, width, height in screen points),
// "animationDuration" (0.25 s) and "animationCurve" (7). The did-notifications follow on the clock.
// The keyboard manager (KeyboardManager.h) hears of each show, hide and typed change.
#include <memory>

#include "platform/base/NotificationCenter.h"
#include "platform/gfx/Geometry.h"

namespace base {
class Timer;
}

namespace ui {

class View;
class Window;

class Keyboard {
 public:
  static constexpr const char* kWillShowNotification = "KeyboardWillShowNotification";
  static constexpr const char* kDidShowNotification = "KeyboardDidShowNotification";
  static constexpr const char* kWillHideNotification = "KeyboardWillHideNotification";
  static constexpr const char* kDidHideNotification = "KeyboardDidHideNotification";
  static constexpr const char* kWillChangeFrameNotification = "KeyboardWillChangeFrameNotification";
  static constexpr double kSystemKeyboardHeight = 216;
  static constexpr double kAnimationDuration = 0.25;
  static constexpr int kAnimationCurve = 7;

  static Keyboard& shared();

  std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }
  // Moves the first responder: the current one is asked to resign (unless forced), the new one to
  // begin. False when either refuses. Null resigns the current one.
  bool makeFirstResponder(const std::shared_ptr<View>& view, bool force = false);

  bool isVisible() const { return visible_; }
  // Where the keyboard is on the screen; below the screen while hidden.
  gfx::Rect frame() const;
  // The window holding the accessory and input views while the keyboard shows.
  std::shared_ptr<Window> window() const { return window_; }
  // The first responder's input views changed.
  void reloadInputViews();

  // Readers of the notifications' user info.
  static gfx::Rect frameBegin(const base::Notification& n);
  static gfx::Rect frameEnd(const base::Notification& n);
  static double animationDuration(const base::Notification& n);
  static int animationCurve(const base::Notification& n);

 private:
  Keyboard() = default;
  double height() const;
  void update();
  void show();
  void hide();
  void post(const char* name, const gfx::Rect& begin, const gfx::Rect& end);
  void scheduleDid(const char* name, const gfx::Rect& begin, const gfx::Rect& end);
  void buildWindow();

  std::weak_ptr<View> firstResponder_;
  bool visible_ = false;
  gfx::Rect shownFrame_;
  std::shared_ptr<Window> window_;
  std::shared_ptr<View> systemKeys_;
  std::shared_ptr<base::Timer> didTimer_;
  int didGeneration_ = 0;
};

}  // namespace ui

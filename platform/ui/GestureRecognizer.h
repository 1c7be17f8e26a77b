#pragma once
// Gesture recognisers attached to a view. They see every touch that starts on the view or on one of
// its subviews; once one recognises its gesture, it runs its actions and (by default) the view's
// own touch handling is cancelled.
#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace ui {

class GestureRecognizer;
class View;
struct Touch;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Optional questions a recogniser asks its delegate; every answer defaults to yes.
class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
  virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch) { return true; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using Action = std::function<void(GestureRecognizer&)>;

  GestureRecognizer() = default;
  explicit GestureRecognizer(Action action) { addAction(std::move(action)); }
  virtual ~GestureRecognizer() = default;

  // Block form; several actions run in the order added.
  void addAction(Action action) { actions_.push_back(std::move(action)); }
  // Target/action form: the target is held weakly; once it is gone the action does nothing.
  template <typename T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*method)(GestureRecognizer&)) {
    std::weak_ptr<T> weak = target;
    addAction([weak, method](GestureRecognizer& r) {
      if (auto t = weak.lock()) ((*t).*method)(r);
    });
  }
  void removeAllActions() { actions_.clear(); }

  bool isEnabled() const { return enabled_; }
  // Disabling a recogniser in the middle of a gesture cancels it.
  void setEnabled(bool enabled);
  GestureState state() const { return state_; }
  // The view the recogniser is attached to (it owns the recogniser).
  View* view() const { return view_; }
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }

  // Where the gesture is (the last touch), in a view's coordinates.
  gfx::Point locationInView(const View* view) const;

  // Touch delivery, from the window.
  virtual void touchesBegan(const Touch& touch) {}
  virtual void touchesMoved(const Touch& touch) {}
  virtual void touchesEnded(const Touch& touch) {}
  virtual void touchesCancelled(const Touch& touch);
  // Back to Possible after a gesture has ended or failed, before the next touch.
  virtual void reset();

  // Called by View::addGestureRecognizer.
  void attach(View* view) { view_ = view; }

 protected:
  // Moves to a new state; entering Began or Ended first asks whether the gesture may begin (the
  // delegate, then the view) and fails instead when it may not. Began, Changed and Ended run actions.
  void setState(GestureState state);
  void remember(const Touch& touch);

 private:
  bool mayBegin();

  std::vector<Action> actions_;
  View* view_ = nullptr;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  GestureState state_ = GestureState::Possible;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  bool began_ = false;
  gfx::Point lastWindowLocation_;
};

}  // namespace ui

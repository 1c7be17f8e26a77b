/*
 * Tracks every window in a registry of weak pointers that is pruned as windows die, and orders
 * them by level for drawing and touch lookup. One weak slot holds the key window; hiding the key
 * window hands key status to the top-most visible window below keyboard level. Showing, hiding and
 * replacing the root wrap the root controller's view changes in appearance transitions. sendTouch
 * hit-tests a touch when it begins, then sends every phase to the gesture recognisers gathered
 * from the hit view up to the window, and only afterwards to the view itself, cancelling the
 * view's touch once a recogniser claims it.
 */
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Clock.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoopTurns.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace ui {
namespace {

// Weak pointers, so the registry never keeps a window alive; a Screens reset empties it.
std::vector<std::weak_ptr<Window>>& registry() {
  static auto* windows = [] {
    auto* made = new std::vector<std::weak_ptr<Window>>;  // lives for the process
    base::registerReset(base::ResetStage::Screens, [made] { made->clear(); });
    return made;
  }();
  return *windows;
}

// A weak pointer, so a destroyed key window leaves keyWindow() null.
std::weak_ptr<Window>& keyWindowSlot() {
  static auto* key = new std::weak_ptr<Window>;
  return *key;
}

// A touch that begins within 0.35 s and 10 points of the last ended touch counts as a further tap:
// ending at t=1.00 and beginning at t=1.20 four points away gives tapCount 2.
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 10;

}  // namespace

std::shared_ptr<Window> Window::make(const gfx::Rect& frame) { return make<Window>(frame); }

// The base version is called directly, so construction runs no registration, appearance transition
// or key handoff.
Window::Window(const gfx::Rect& frame) : View(frame) { View::setHidden(true); }

Window::~Window() = default;

void Window::registerWindow(const std::shared_ptr<Window>& window) {
  auto& list = registry();
  // Dead entries are pruned on every call and a window already listed is not added again, so the
  // list keeps the order of first registration.
  std::erase_if(list, [](const auto& w) { return w.expired(); });
  for (const auto& w : list) {
    if (w.lock() == window) return;
  }
  list.push_back(window);
}

std::vector<std::shared_ptr<Window>> Window::allWindows() {
  std::vector<std::shared_ptr<Window>> windows;
  for (const auto& w : registry()) {
    if (auto window = w.lock()) windows.push_back(window);
  }
  // The stable sort keeps that order among windows of the same level.
  std::stable_sort(windows.begin(), windows.end(),
                   [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
  return windows;
}

std::vector<std::shared_ptr<Window>> Window::visibleWindowsTopFirst() {
  auto windows = allWindows();
  std::erase_if(windows, [](const auto& w) { return w->isHidden(); });
  // After reversing, windows of the same level come latest-registered first.
  std::reverse(windows.begin(), windows.end());
  return windows;
}

std::shared_ptr<Window> Window::keyWindow() { return keyWindowSlot().lock(); }

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
  if (controller == root_) return;
  auto old = root_;
  const bool visible = !isHidden();
  // Transitions run only on a visible window; they begin before any view moves and end after both
  // views are in place.
  if (old && visible) old->beginAppearanceTransition(false, false);
  if (controller && visible) controller->beginAppearanceTransition(true, false);
  if (old) {
    // Whatever the old root presented leaves with it.
    for (auto p = old->presentedViewController(); p; p = p->presentedViewController()) {
      if (p->isViewLoaded()) p->view()->removeFromSuperview();
    }
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
  }
  root_ = controller;
  if (controller) {
    auto v = controller->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Index 0 puts the root's view under every other subview of the window.
    insertSubview(v, 0);
  }
  if (old && visible) old->endAppearanceTransition();
  if (controller && visible) controller->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
  registerWindow(sharedThis<Window>());
  makeKey();
  setHidden(false);
}

void Window::makeKey() {
  registerWindow(sharedThis<Window>());
  keyWindowSlot() = sharedThis<Window>();
}

bool Window::isKeyWindow() const { return keyWindowSlot().lock().get() == this; }

void Window::setHidden(bool hidden) {
  if (hidden == isHidden()) return;
  // Registers itself here, since setHidden may be reached without make(); during construction
  // weak_from_this is still empty.
  if (auto self = weak_from_this().lock()) registerWindow(std::static_pointer_cast<Window>(self));
  auto root = root_;
  if (root) root->beginAppearanceTransition(!hidden, false);
  View::setHidden(hidden);
  if (!hidden) layoutIfNeeded();
  if (root) root->endAppearanceTransition();
  // A hidden key window hands the key status to the top-most visible window.
  if (hidden && isKeyWindow()) {
    keyWindowSlot().reset();
    for (auto& w : visibleWindowsTopFirst()) {
      // Windows at keyboard level or above never take key status; this window is already hidden,
      // so it is not in the list.
      if (w->windowLevel() < kLevelKeyboard) {
        keyWindowSlot() = w;
        break;
      }
    }
  }
}

void Window::layoutSubviews() {
  View::layoutSubviews();
  // The root's view is refitted only while this window is still its direct parent.
  if (root_ && root_->isViewLoaded() && root_->view()->superviewPtr() == this) root_->view()->setFrame(bounds());
}

std::vector<std::shared_ptr<GestureRecognizer>> Window::recognizersFor(const std::shared_ptr<View>& hit) const {
  std::vector<std::shared_ptr<GestureRecognizer>> list;
  bool belowEnabledControl = false;
  // Walks from the hit view up to the root, so recognisers come innermost first.
  for (View* v = hit.get(); v; v = v->superviewPtr()) {
    for (const auto& r : v->gestureRecognizers()) {
      if (!r->isEnabled()) continue;
      // An enabled control keeps its tap for itself rather than for a tap recogniser above it.
      auto* tap = dynamic_cast<TapGestureRecognizer*>(r.get());
      if (belowEnabledControl && tap && tap->numberOfTapsRequired() == 1) continue;
      list.push_back(r);
    }
    // Set after this view's own recognisers are listed, so a control keeps its single-tap
    // recognisers and only those of its ancestors are skipped; multi-tap recognisers are still
    // listed.
    if (auto* control = dynamic_cast<Control*>(v); control && control->isEnabled()) belowEnabledControl = true;
  }
  return list;
}

namespace {

const char* touchTurnName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "a touch began";
    case TouchPhase::Moved: return "a touch moved";
    case TouchPhase::Ended: return "a touch ended";
    case TouchPhase::Cancelled: return "a touch was cancelled";
  }
  return "a touch";
}

}  // namespace

void Window::sendTouch(TouchPhase phase, gfx::Point location) {
  // The system delivers each touch in a turn of its own; so does this, whoever sends it.
  base::TimedTurn turn(touchTurnName(phase));
  auto self = sharedThis<Window>();
  const double now = base::Clock::shared().now();
  if (phase == TouchPhase::Began) {
    if (Application::shared().isIgnoringInteractionEvents()) return;
    // A new touch while one is still in progress cancels the old one first, through a recursive
    // call.
    if (touching_) sendTouch(TouchPhase::Cancelled, touch_.windowLocation);
    touchView_ = hitTest(location);
    // With no view hit, touching_ stays false, so the touch's later phases are ignored.
    if (!touchView_) return;
    touching_ = true;
    viewCancelled_ = false;
    const bool repeat = now - lastTapTime_ <= kMultiTapInterval &&
                        std::hypot(location.x - lastTapLocation_.x, location.y - lastTapLocation_.y) <= kMultiTapDistance;
    touch_ = Touch{};
    touch_.window = self;
    touch_.view = touchView_;
    touch_.tapCount = repeat ? lastTapCount_ + 1 : 1;
    touch_.previousWindowLocation = location;
    touchRecognizers_ = recognizersFor(touchView_);
    for (auto& r : touchRecognizers_) {
      // Recognisers left in another state by an earlier touch start over from Possible.
      if (r->state() != GestureState::Possible) r->reset();
    }
  } else if (!touching_) {
    return;
  } else {
    touch_.previousWindowLocation = touch_.windowLocation;
  }
  touch_.phase = phase;
  touch_.windowLocation = location;
  touch_.timestamp = now;

  // A copy, because a recogniser refused below is erased from touchRecognizers_ while this loop
  // runs.
  auto recognizers = touchRecognizers_;
  auto view = touchView_;
  // One drag at a time: once a pan (the innermost first) has begun, the pans above it fail.
  bool panClaimed = false;
  for (auto& r : recognizers) {
    if (r->state() == GestureState::Failed || r->state() == GestureState::Cancelled) continue;
    const bool isPan = dynamic_cast<PanGestureRecognizer*>(r.get()) != nullptr;
    if (isPan && panClaimed && r->state() == GestureState::Possible) {
      r->touchesCancelled(touch_);
      continue;
    }
    // A recogniser its delegate kept from the touch when it began sees none of the touch's phases.
    if (auto d = r->delegate(); d && phase == TouchPhase::Began && !d->gestureRecognizerShouldReceiveTouch(*r, touch_)) {
      // Erased from the member list so later phases skip it; this pass moves on to the next
      // recogniser.
      std::erase(touchRecognizers_, r);
      continue;
    }
    switch (phase) {
      case TouchPhase::Began: r->touchesBegan(touch_); break;
      case TouchPhase::Moved: r->touchesMoved(touch_); break;
      case TouchPhase::Ended: r->touchesEnded(touch_); break;
      case TouchPhase::Cancelled: r->touchesCancelled(touch_); break;
    }
    // A pan counts as claiming only once it has Began or Changed; one still Possible does not
    // block the pans outside it.
    if (isPan && (r->state() == GestureState::Began || r->state() == GestureState::Changed)) panClaimed = true;
  }
  bool recognized = false;
  // Any recogniser that has begun, changed or ended and cancels touches in the view takes the
  // touch from the view.
  for (auto& r : recognizers) {
    const GestureState s = r->state();
    if ((s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended) &&
        r->cancelsTouchesInView()) {
      recognized = true;
    }
  }
  if (recognized && !viewCancelled_) {
    viewCancelled_ = true;
    Touch cancelled = touch_;
    cancelled.phase = TouchPhase::Cancelled;
    // The view is told of the cancel only if it received a Began, and viewCancelled_ stops all
    // later delivery to it for this touch.
    if (phase != TouchPhase::Began) view->touchesCancelled(cancelled);
  } else if (!viewCancelled_) {
    switch (phase) {
      case TouchPhase::Began: view->touchesBegan(touch_); break;
      case TouchPhase::Moved: view->touchesMoved(touch_); break;
      case TouchPhase::Ended: view->touchesEnded(touch_); break;
      case TouchPhase::Cancelled: view->touchesCancelled(touch_); break;
    }
  }
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    touching_ = false;
    if (phase == TouchPhase::Ended) {
      // Only a touch that ended counts toward a following multi-tap; a cancelled touch leaves the
      // last tap untouched.
      lastTapTime_ = now;
      lastTapLocation_ = location;
      lastTapCount_ = touch_.tapCount;
    }
    for (auto& r : recognizers) {
      const GestureState s = r->state();
      // Finished recognisers are reset; those still Possible, Began or Changed are left for the
      // next touch's begin to reset.
      if (s == GestureState::Ended || s == GestureState::Failed || s == GestureState::Cancelled) r->reset();
    }
    touchRecognizers_.clear();
    touchView_.reset();
  }
}

}  // namespace ui

#include "platform/ui/KeyboardManager.h"

#include <algorithm>

#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

// The screen on top in the window: the last one presented, else the root.
std::shared_ptr<ViewController> topController(const Window& window) {
  auto controller = window.rootViewController();
  while (controller && controller->presentedViewController()) controller = controller->presentedViewController();
  return controller;
}

// How high a field may go: not under the navigation bar of the screen on top, else the status bar.
double topLimit(std::shared_ptr<ViewController> controller) {
  while (controller) {
    if (auto* tabs = dynamic_cast<TabBarController*>(controller.get())) {
      controller = tabs->selectedViewController();
    } else if (auto* navigation = dynamic_cast<NavigationController*>(controller.get())) {
      if (!navigation->isNavigationBarHidden()) return navigation->navigationBar().frame().maxY();
      break;
    } else {
      break;
    }
  }
  return Application::shared().statusBarFrame().maxY();
}

void animated(const std::function<void()>& changes) { View::animate(Keyboard::kAnimationDuration, changes); }

}  // namespace

KeyboardManager& KeyboardManager::shared() {
  static KeyboardManager* manager = [] {
    auto* made = new KeyboardManager();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Screens, [made] {
      made->~KeyboardManager();
      new (made) KeyboardManager();
    });
    return made;
  }();
  return *manager;
}

void KeyboardManager::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) setNeedsAdjustment();
  else restore();
}

void KeyboardManager::setKeyboardDistance(const std::shared_ptr<const View>& field, double points) {
  if (!field) return;
  std::erase_if(distances_, [](const auto& entry) { return entry.first.expired(); });
  distances_[field] = points;
}

double KeyboardManager::keyboardDistance(const std::shared_ptr<const View>& field) const {
  if (field) {
    const auto found = distances_.find(field);
    if (found != distances_.end() && !found->first.expired()) return found->second;
  }
  return defaultDistance_;
}

void KeyboardManager::setNeedsAdjustment() {
  if (adjustmentPending_) return;
  adjustmentPending_ = true;
  // The manager lives for the process; a reset in between leaves a fresh one, which finds nothing
  // to adjust or adjusts what is edited then.
  base::RunLoop::main().post([this] { adjust(); });
}

void KeyboardManager::keyboardWillHide() { restore(); }

void KeyboardManager::remember(const std::shared_ptr<ScrollView>& scrollView) {
  if (remembered(*scrollView)) return;
  movedScrollViews_.push_back({scrollView, scrollView->contentInset(), scrollView->contentOffset()});
}

std::optional<gfx::EdgeInsets> KeyboardManager::remembered(const ScrollView& scrollView) const {
  for (const auto& moved : movedScrollViews_) {
    if (moved.view.lock().get() == &scrollView) return moved.inset;
  }
  return std::nullopt;
}

void KeyboardManager::adjust() {
  adjustmentPending_ = false;
  Keyboard& keyboard = Keyboard::shared();
  auto field = keyboard.firstResponder();
  auto window = field ? field->window() : nullptr;
  // Alerts and the keyboard's own window place their fields themselves.
  if (!enabled_ || !keyboard.isVisible() || !window || window->windowLevel() >= Window::kLevelAlert) {
    restore();
    return;
  }
  auto top = topController(*window);
  std::shared_ptr<View> screen = top && top->isViewLoaded() ? top->view() : nullptr;
  // A field laid over the screens (an overlay in the window itself) moves no screen.
  if (screen && !field->isDescendantOf(screen.get())) screen = nullptr;
  if (auto moved = movedScreen_.lock(); moved && moved != screen) restore();

  window->layoutIfNeeded();
  const double keyboardTop = keyboard.frame().y() - window->frame().y();
  const double distance = keyboardDistance(field);
  const gfx::Rect shown = field->convertRect(field->bounds(), nullptr);
  // Up until the bottom keeps the distance, but never the top under the bars; negative: room below.
  const double room = shown.y() - topLimit(top);
  double move = std::min(shown.maxY() + distance - keyboardTop, room);
  if (move == 0) return;

  animated([&] {
    double shift = screen && movedScreen_.lock() == screen ? screenTop_ - screen->frame().y() : 0;
    if (move < 0) {
      // A screen moved up comes down as far as the field allows; scroll views move down only to
      // take a field out from under the bars.
      const double down = std::min(shift, -move);
      shift -= down;
      move = std::min(0.0, room + down);
    }
    move = scrollScrollViews(*field, move, keyboardTop, distance);
    if (screen && move > 0) shift += move;
    if (!screen) return;
    if (movedScreen_.lock() != screen) {
      if (shift == 0) return;
      movedScreen_ = screen;
      screenTop_ = screen->frame().y();
    }
    gfx::Rect frame = screen->frame();
    frame.origin.y = screenTop_ - shift;
    screen->setFrame(frame);
  });
}

double KeyboardManager::scrollScrollViews(const View& field, double move, double keyboardTop, double distance) {
  bool innermost = true;
  for (View* view = field.superviewPtr(); view && move != 0; view = view->superviewPtr()) {
    auto* scrollView = dynamic_cast<ScrollView*>(view);
    if (!scrollView || !scrollView->isScrollEnabled() || dynamic_cast<TextView*>(view)) continue;
    auto shared = std::static_pointer_cast<ScrollView>(scrollView->shared_from_this());
    if (innermost) {
      // Room to bring up the rows that the keyboard (and the distance above it) covers.
      const double covered = scrollView->convertRect(scrollView->bounds(), nullptr).maxY() - keyboardTop + distance;
      gfx::EdgeInsets inset = scrollView->contentInset();
      inset.bottom = std::max(remembered(*scrollView).value_or(inset).bottom, covered);
      if (inset != scrollView->contentInset()) {
        remember(shared);
        scrollView->setContentInset(inset);
      }
      innermost = false;
    }
    const gfx::Point offset = scrollView->contentOffset();
    const double lowest = scrollView->minimumContentOffset().y, highest = scrollView->maximumContentOffset().y;
    // Only ever towards the field: an offset outside the range (a pull under way) is left alone.
    const double y = move > 0 ? std::max(offset.y, std::min(offset.y + move, highest))
                              : std::min(offset.y, std::max(offset.y + move, lowest));
    if (y == offset.y) continue;
    remember(shared);
    scrollView->setContentOffset({offset.x, y});
    move -= y - offset.y;
  }
  return move;
}

void KeyboardManager::restore() {
  auto screen = movedScreen_.lock();
  auto scrollViews = std::move(movedScrollViews_);
  movedScrollViews_.clear();
  movedScreen_.reset();
  if (!screen && scrollViews.empty()) return;
  animated([&] {
    if (screen) {
      gfx::Rect frame = screen->frame();
      frame.origin.y = screenTop_;
      screen->setFrame(frame);
    }
    for (const auto& moved : scrollViews) {
      auto scrollView = moved.view.lock();
      if (!scrollView) continue;
      scrollView->setContentInset(moved.inset);
      scrollView->setContentOffset(scrollView->clampedOffset(moved.offset));
    }
  });
}

}  // namespace ui

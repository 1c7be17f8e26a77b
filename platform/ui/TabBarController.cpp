/*
 * Runs child screens behind a tab bar. setViewControllers adopts the screens as children and shows
 * the first one. show swaps the selected child's view in under the bar and sends appearance calls
 * only while this controller is appearing or has appeared. userSelectedTab is the path a tap takes
 * from the bar through the delegate. TabBarView pins the bar to the bottom and sizes the selected
 * view to contentFrame on every layout.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/View.h"

namespace ui {
namespace {

class TabBarView : public View {
 public:
  TabBarView(const gfx::Rect& frame, TabBarController* owner) : View(frame), owner_(owner) {}
  void layoutSubviews() override {
    View::layoutSubviews();
    if (!owner_) return;
    auto& bar = owner_->tabBar();
    bar.setFrame({0, bounds().height() - TabBar::kHeight, bounds().width(), TabBar::kHeight});
    // The bar is kept above the child view, which may have been inserted after it.
    bringSubviewToFront(&bar);
    if (auto selected = owner_->selectedViewController();
        selected && selected->isViewLoaded() && selected->view()->superviewPtr() == this) {
      selected->view()->setFrame(owner_->contentFrame());
    }
  }
  // Called from the controller's destructor, so a view that outlives its controller stops calling
  // into it and lays out as a plain view.
  void forget() { owner_ = nullptr; }

 private:
  TabBarController* owner_;
};

}  // namespace

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

TabBarController::~TabBarController() {
  if (isViewLoaded()) {
    if (auto v = std::dynamic_pointer_cast<TabBarView>(view())) v->forget();
  }
}

void TabBarController::loadView() {
  auto v = std::make_shared<TabBarView>(Screen::main().bounds(), this);
  v->setBackgroundColor(gfx::Color::whiteColor());
  v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  setView(v);
  v->addSubview(tabBar_);
  // Weak capture, because the bar is owned by the controller and its handler must not keep the
  // controller alive.
  std::weak_ptr<ViewController> weak = weak_from_this();
  tabBar_->onSelect = [weak](size_t index) {
    if (auto self = std::static_pointer_cast<TabBarController>(weak.lock())) self->userSelectedTab(index);
  };
  if (auto selected = selectedViewController()) {
    auto sv = selected->view();
    sv->setFrame(contentFrame());
    // Index 0 puts the content beneath the tab bar.
    v->insertSubview(sv, 0);
  }
  updateTabBarVisibility();
}

std::vector<std::shared_ptr<ViewController>> TabBarController::childrenForAppearance() const {
  if (auto s = selectedViewController()) return {s};
  return {};
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  return selected_ >= 0 && size_t(selected_) < controllers_.size() ? controllers_[size_t(selected_)] : nullptr;
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool) {
  // Null entries are dropped here, so every stored controller can be dereferenced without a check.
  std::erase(controllers, nullptr);
  auto old = selectedViewController();
  const bool visible = isAppearingOrAppeared();
  if (old && visible) old->beginAppearanceTransition(false, false);
  if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
  // The loop runs over a copy, so it is unaffected if removing a child changes controllers_.
  for (auto& c : std::vector(controllers_)) c->removeFromParentViewController();
  controllers_ = std::move(controllers);
  for (auto& c : controllers_) addChildViewController(c);
  if (old && visible) old->endAppearanceTransition();
  // Reset so that show(0) finds no old selection; the previous selection's view and appearance
  // were already handled above.
  selected_ = -1;
  refreshItems();
  if (!controllers_.empty()) show(0);
}

void TabBarController::refreshItems() {
  std::vector<std::shared_ptr<TabBarItem>> items;
  for (auto& c : controllers_) items.push_back(c->tabBarItem());
  tabBar_->setItems(std::move(items));
  tabBar_->setSelectedIndex(selected_);
}

void TabBarController::setSelectedIndex(int index) {
  // Out-of-range indexes and the current index are ignored, so appearance calls are never repeated
  // for the screen already shown.
  if (index < 0 || size_t(index) >= controllers_.size() || index == selected_) return;
  show(index);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
  for (size_t i = 0; i < controllers_.size(); ++i) {
    // Matching is by pointer; a controller not in the list changes nothing.
    if (controllers_[i] == controller) setSelectedIndex(int(i));
  }
}

void TabBarController::show(int index) {
  auto old = selectedViewController();
  auto next = controllers_[size_t(index)];
  const bool visible = isAppearingOrAppeared();
  // The next view is loaded before any appearance transition starts, but only once this
  // controller's own view exists.
  if (isViewLoaded()) next->view();
  if (old && visible) old->beginAppearanceTransition(false, false);
  if (visible) next->beginAppearanceTransition(true, false);
  if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
  selected_ = index;
  tabBar_->setSelectedIndex(index);
  if (isViewLoaded()) {
    auto v = next->view();
    v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    v->setFrame(contentFrame());
    // The view goes below the bar, so the bar stays on top.
    view()->insertSubviewBelow(v, tabBar_.get());
  }
  // The new tab may hide or show the bar; the setNeedsLayout inside lets TabBarView correct the
  // frame just set from contentFrame.
  updateTabBarVisibility();
  if (old && visible) old->endAppearanceTransition();
  if (visible) next->endAppearanceTransition();
}

void TabBarController::userSelectedTab(size_t index) {
  if (index >= controllers_.size()) return;
  auto target = controllers_[index];
  // A delegate may veto the tap; without a delegate every tap goes through.
  if (auto d = delegate_.lock(); d && !d->shouldSelectViewController(*this, *target)) return;
  if (int(index) == selected_) {
    // Tapping the tab that is already selected pops a navigation stack to its root; any other
    // screen is left as it is, but the delegate is still told below.
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(target)) nav->popToRootViewController(true);
  } else {
    show(int(index));
  }
  if (auto d = delegate_.lock()) d->didSelectViewController(*this, *target);
}

void TabBarController::updateTabBarVisibility() {
  bool hide = false;
  if (auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController())) {
    // One screen anywhere in the stack that hides the bottom bar is enough to hide the bar.
    for (auto& c : nav->viewControllers()) hide = hide || c->hidesBottomBarWhenPushed();
  }
  tabBar_->setHidden(hide);
  if (isViewLoaded()) view()->setNeedsLayout();
}

gfx::Rect TabBarController::contentFrame() {
  const gfx::Rect b = isViewLoaded() ? view()->bounds() : Screen::main().bounds();
  if (tabBar_->isHidden()) return {0, 0, b.width(), b.height()};
  // With the bar shown, content stops 49 points above the bottom; a 568-high view leaves 519, and
  // heights under 49 clamp to 0.
  return {0, 0, b.width(), std::max(0.0, b.height() - TabBar::kHeight)};
}

}  // namespace ui

/*
 * Keeps a stack of child controllers and turns each stack edit into a transition through
 * changeTop. Push, pop, pop-to and setViewControllers edit stack_ first. changeTop then installs
 * the new top's view, sends the appearance callbacks and the delegate's will-show, and passes
 * runTransition a completion. That completion removes the old view, finishes the parent moves and
 * sends did-show. transitions_ counts transitions not yet completed, which isInTransition and the
 * back-swipe guard read.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"

namespace ui {
namespace {

// The container view: it lays out the bar and the top screen, and guards the back swipe while
// nobody else does.
class NavigationView : public View {
 public:
  // owner_ is a raw pointer that the controller's destructor clears through forget(); after that,
  // layout and the gesture check do nothing.
  NavigationView(const gfx::Rect& frame, NavigationController* owner) : View(frame), owner_(owner) {}
  void layoutSubviews() override {
    View::layoutSubviews();
    if (!owner_) return;
    auto& bar = owner_->navigationBar();
    bar.setFrame({0, NavigationBar::kStatusBarHeight, bounds().width(), NavigationBar::kHeight});
    // Keeps the bar above any view added to the container some other way.
    bringSubviewToFront(&bar);
    // Only a top view that is actually in this container is resized.
    if (auto top = owner_->topViewController(); top && top->isViewLoaded() && top->view()->superviewPtr() == this) {
      top->view()->setFrame(owner_->contentFrame());
    }
  }
  // Other recognizers pass. Without a delegate, the back swipe begins only with at least two
  // screens and no transition running.
  bool gestureRecognizerShouldBegin(GestureRecognizer& r) override {
    if (!owner_ || &r != owner_->interactivePopGestureRecognizer().get()) return true;
    if (owner_->delegateForBackSwipe()) return true;  // the delegate decided already
    return owner_->viewControllers().size() > 1 && !owner_->isInTransition();
  }
  void forget() { owner_ = nullptr; }

 private:
  NavigationController* owner_;
};

}  // namespace

NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {}

NavigationController::~NavigationController() {
  if (isViewLoaded()) {
    if (auto v = std::dynamic_pointer_cast<NavigationView>(view())) v->forget();
  }
}

void NavigationController::loadView() {
  auto v = std::make_shared<NavigationView>(Screen::main().bounds(), this);
  v->setBackgroundColor(gfx::Color::whiteColor());
  v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  setView(v);
  // The bar gets the controller here because sharedThis needs a shared owner; navigationBar() does
  // the same whenever one exists.
  bar_->setController(sharedThis<NavigationController>());
  bar_->setHidden(barHidden_);
  v->addSubview(bar_);
  // A stack set before loading gets only its top view installed now, because install does nothing
  // until the view is loaded.
  if (!stack_.empty()) install(stack_.back());
  // The swipe's action is bound here, where the controller is surely owned by a shared pointer.
  std::weak_ptr<ViewController> weak = weak_from_this();
  interactivePopGestureRecognizer()->addAction([weak](GestureRecognizer& r) {
    if (auto self = std::static_pointer_cast<NavigationController>(weak.lock())) self->handleBackSwipe(r);
  });
  v->addGestureRecognizer(interactivePopGestureRecognizer());
}

NavigationBar& NavigationController::navigationBar() {
  // Also callable from a subclass's constructor, before anyone owns the controller.
  if (auto self = weak_from_this().lock()) bar_->setController(std::static_pointer_cast<NavigationController>(self));
  return *bar_;
}

std::shared_ptr<PanGestureRecognizer> NavigationController::interactivePopGestureRecognizer() {
  if (!backSwipe_) {
    backSwipe_ = std::make_shared<PanGestureRecognizer>();
    backSwipe_->setRequiresLeftEdge(true);
  }
  return backSwipe_;
}

bool NavigationController::delegateForBackSwipe() const { return backSwipe_ && backSwipe_->delegate() != nullptr; }

void NavigationController::handleBackSwipe(GestureRecognizer& recognizer) {
  // Only the end of the pan matters; earlier states are ignored.
  if (recognizer.state() != GestureState::Ended) return;
  auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
  // The container's width, or the screen's before loading. On 320 points a drag past about 106.7
  // pops, and so does a rightward speed over 500 at any distance.
  const double width = isViewLoaded() ? view()->bounds().width() : Screen::main().bounds().width();
  // Past a third of the width, or flicked to the right: the top screen goes.
  if (pan.translationInView(nullptr).x > width / 3 || pan.velocity().x > 500) popViewController(true);
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  auto top = topViewController();
  if (!top) return nullptr;
  auto shown = top;
  while (auto p = shown->presentedViewController()) shown = p;
  return shown;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const {
  // Only the top screen has appearance callbacks forwarded.
  if (stack_.empty()) return {};
  return {stack_.back()};
}

// The view fills the container when the bar is hidden or the top screen extends its top edge under
// a translucent bar. Otherwise it starts at 64 (20 plus 44): a 480-point container gives y 64 and
// height 416, and the height never goes below zero.
gfx::Rect NavigationController::contentFrame() {
  const gfx::Rect b = isViewLoaded() ? view()->bounds() : Screen::main().bounds();
  auto top = topViewController();
  const bool extendsUnderBar = top && (top->edgesForExtendedLayout() & RectEdgeTop) && bar_->isTranslucent();
  if (barHidden_ || extendsUnderBar) return {0, 0, b.width(), b.height()};
  const double y = NavigationBar::kStatusBarHeight + NavigationBar::kHeight;
  return {0, y, b.width(), std::max(0.0, b.height() - y)};
}

// Sizes the view and inserts it under `below` or, by default, just under the bar, so the bar stays
// on top.
void NavigationController::install(const std::shared_ptr<ViewController>& controller, const View* below) {
  if (!isViewLoaded()) return;
  auto v = controller->view();
  v->setFrame(contentFrame());
  v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  if (below) view()->insertSubviewBelow(v, below);
  else view()->insertSubviewBelow(v, bar_.get());
}

// Runs after every stack edit: bars rebuild, the container lays out again and the tab bar updates
// its visibility.
void NavigationController::stacksChanged() {
  NavigationBar::itemChanged();
  if (isViewLoaded()) view()->setNeedsLayout();
  if (auto tabs = tabBarController()) tabs->updateTabBarVisibility();
}

void NavigationController::changeTop(const std::shared_ptr<ViewController>& oldTop,
                                     const std::vector<std::shared_ptr<ViewController>>& leaving, bool animated,
                                     bool pushing) {
  auto newTop = topViewController();
  const bool visible = isAppearingOrAppeared();
  // An unchanged top, for instance when only lower screens were replaced, detaches the leaving
  // controllers at once, with no appearance callbacks or transition.
  if (newTop == oldTop) {
    for (auto& c : leaving) c->removeFromParentViewController();
    stacksChanged();
    return;
  }
  auto self = sharedThis<NavigationController>();
  // Leaving controllers are marked as moving from the parent; the new top is marked as moving to
  // it only on a push.
  for (auto& c : leaving) c->setMovingFlags(false, true);
  if (newTop && pushing) newTop->setMovingFlags(true, false);
  // The new screen's view loads before anyone hears of the transition, as on the platform.
  if (newTop && isViewLoaded()) newTop->view();
  // Appearance callbacks are sent only while this controller is appearing or has appeared.
  if (visible && oldTop) oldTop->beginAppearanceTransition(false, animated);
  if (visible && newTop) newTop->beginAppearanceTransition(true, animated);
  if (auto d = delegate_.lock(); d && newTop) d->willShowViewController(*this, *newTop, animated);
  // On a pop, the new top goes under the old top, whose view covers it until removal; a push, or
  // an old top without a view, goes just under the bar.
  if (newTop) install(newTop, pushing || !oldTop || !oldTop->isViewLoaded() ? nullptr : oldTop->view().get());
  stacksChanged();
  // Counted before the transition starts; the completion counts it off.
  ++transitions_;
  runTransition(animated, [self, oldTop, newTop, leaving, visible, animated] {
    --self->transitions_;
    // The old view is removed only if the old top is no longer on top and its view is still in
    // this container.
    if (oldTop && oldTop != self->topViewController() && oldTop->isViewLoaded() &&
        oldTop->view()->superviewPtr() == self->view().get()) {
      oldTop->view()->removeFromSuperview();
    }
    if (visible && oldTop) oldTop->endAppearanceTransition();
    if (visible && newTop) newTop->endAppearanceTransition();
    // Leaving controllers stay children until the transition ends.
    for (auto& c : leaving) {
      c->removeFromParentViewController();
      c->setMovingFlags(false, false);
    }
    if (newTop) {
      newTop->setMovingFlags(false, false);
      newTop->didMoveToParentViewController(self.get());
    }
    if (auto d = self->delegate_.lock(); d && newTop) d->didShowViewController(*self, *newTop, animated);
  });
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
  // Null entries are dropped before anything else.
  std::erase(controllers, nullptr);
  auto oldTop = topViewController();
  std::vector<std::shared_ptr<ViewController>> leaving;
  for (auto& c : stack_) {
    if (std::find(controllers.begin(), controllers.end(), c) == controllers.end()) leaving.push_back(c);
  }
  for (auto& c : controllers) {
    // New entries become children; controllers already parented here are not added again.
    if (c->parentViewController().get() != this) addChildViewController(c);
  }
  stack_ = std::move(controllers);
  // A push if there was no top or the old top stays in the new stack, else a pop: [A, B] to [A, B,
  // C] pushes, [A, B] to [A] pops.
  const bool pushing = std::find(stack_.begin(), stack_.end(), oldTop) != stack_.end() || !oldTop;
  changeTop(oldTop, leaving, animated, pushing);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
  // Ignored when null, already on the stack, or already owned by a parent or a presenter.
  if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
  if (controller->parentViewController() || controller->presentingViewController()) return;
  auto oldTop = topViewController();
  addChildViewController(controller);
  stack_.push_back(controller);
  changeTop(oldTop, {}, animated, true);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  // The root is never popped; this returns null.
  if (stack_.size() <= 1) return nullptr;
  auto oldTop = stack_.back();
  stack_.pop_back();
  changeTop(oldTop, {oldTop}, animated, false);
  return oldTop;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
  if (stack_.empty()) return {};
  return popToViewController(stack_.front().get(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(const ViewController* target,
                                                                                     bool animated) {
  // The target is found by address. Nothing happens when it is missing or already on top.
  auto it = std::find_if(stack_.begin(), stack_.end(), [&](const auto& c) { return c.get() == target; });
  if (it == stack_.end() || it + 1 == stack_.end()) return {};
  // Popped in stack order: popping [A, B, C, D] to B returns [C, D], and D was the old top.
  std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
  auto oldTop = stack_.back();
  stack_.erase(it + 1, stack_.end());
  changeTop(oldTop, popped, animated, false);
  return popped;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  // Hiding changes contentFrame, so the container lays out again.
  barHidden_ = hidden;
  bar_->setHidden(hidden);
  if (isViewLoaded()) view()->setNeedsLayout();
}

}  // namespace ui

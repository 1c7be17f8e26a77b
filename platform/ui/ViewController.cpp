/*
 * Implements screens: lazy view loading, parent and child links, modal presentation and dismissal,
 * and paired appearance callbacks. Presentation always goes through the top-most container
 * (presentationRoot). That container holds the presented controller strongly, and the presented
 * one keeps only a weak link back. Presenting and dismissing begin the appearance transitions of
 * both screens together and end them in runTransition, either at once or after kTransitionDuration
 * on the main run loop. A multiset of pending end times lets callers ask when the running
 * transitions will be over.
 */
#include "platform/ui/ViewController.h"

#include <cstdio>
#include <set>

#include "platform/base/Clock.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transitions.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

// The default root view: tells its controller around each layout pass.
class ControllerView : public View {
 public:
  // The owner is a raw pointer; the controller's destructor and setView call forget, so a view
  // that outlives its controller stops calling into it.
  ControllerView(const gfx::Rect& frame, ViewController* owner) : View(frame), owner_(owner) {}
  void layoutSubviews() override {
    // Locking keeps the controller alive through both hooks; it yields null once forgotten or
    // while the controller is being destroyed.
    auto owner = owner_ ? owner_->weak_from_this().lock() : nullptr;
    if (owner) owner->viewWillLayoutSubviews();
    View::layoutSubviews();
    if (owner) owner->viewDidLayoutSubviews();
  }
  void forget() { owner_ = nullptr; }

 private:
  ViewController* owner_;
};

}  // namespace

ViewController::ViewController() = default;

ViewController::~ViewController() {
  // The view may outlive this controller, for example while it is still in a window.
  if (auto v = std::dynamic_pointer_cast<ControllerView>(view_)) v->forget();
}

// If an overriding loadView leaves view_ null, the base loadView fills it, so viewDidLoad runs
// once per load and always with a view.
std::shared_ptr<View> ViewController::view() {
  if (!view_) {
    loadView();
    if (!view_) ViewController::loadView();
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (auto v = std::dynamic_pointer_cast<ControllerView>(view_)) v->forget();
  view_ = std::move(view);
}

void ViewController::loadView() {
  // The default view fills the screen and stretches with its superview.
  auto v = std::make_shared<ControllerView>(Screen::main().bounds(), this);
  v->setBackgroundColor(gfx::Color::whiteColor());
  v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  view_ = v;
}

void ViewController::setTitle(std::string title) {
  // Copied because the title is moved into the tab bar item below.
  title_ = title;
  navigationItem_.setTitle(title);
  // tabBarItem() creates the item on first use, so setting a title always leaves an item.
  tabBarItem()->setTitle(std::move(title));
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
  // Made lazily with the title current at that moment.
  if (!tabBarItem_) tabBarItem_ = std::make_shared<TabBarItem>(title_, nullptr, nullptr);
  return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
  tabBarItem_ = std::move(item);
  // A tab bar controller parent rebuilds its bar to show the new item.
  if (auto tabs = std::dynamic_pointer_cast<TabBarController>(parent_.lock())) tabs->refreshItems();
}

// --- Containers

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
  // Null, self and a child already under this parent are ignored. Otherwise the child leaves its
  // old parent first, and willMove is called before linking; didMove is not called here.
  if (!child || child.get() == this) return;
  if (child->parent_.lock().get() == this) return;
  child->removeFromParentViewController();
  child->willMoveToParentViewController(this);
  child->parent_ = weak_from_this();
  children_.push_back(child);
}

void ViewController::removeFromParentViewController() {
  auto parent = parent_.lock();
  if (!parent) return;
  // Erasing from the parent's children may drop the last strong reference to this controller, so a
  // local one keeps it alive until the end.
  auto keep = shared_from_this();
  std::erase_if(parent->children_, [this](const auto& c) { return c.get() == this; });
  parent_.reset();
  didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  // Walks up the parent chain and returns the nearest match.
  for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
  }
  return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
  for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
  }
  return nullptr;
}

// --- Presentation

bool ViewController::coversPresenter(ModalPresentationStyle style) {
  // OverFullScreen and OverCurrentContext leave the presenter's view in the window underneath.
  return style == ModalPresentationStyle::FullScreen || style == ModalPresentationStyle::FormSheet ||
         style == ModalPresentationStyle::PageSheet;
}

std::shared_ptr<ViewController> ViewController::presentationRoot() {
  auto root = shared_from_this();
  while (auto p = root->parent_.lock()) root = p;
  return root;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  // presentationRoot is non-const but only walks the parent links.
  auto root = const_cast<ViewController*>(this)->presentationRoot();
  return root->presenting_.lock();
}

namespace {
// A process reset drops the timers that would end the running transitions, so it forgets them too.
std::multiset<double>& transitionEnds() {
  // Built once. The reset hook empties it at the Loop stage together with the timers that would
  // erase its entries.
  static auto* ends = [] {
    auto* made = new std::multiset<double>();  // lives for the process
    base::registerReset(base::ResetStage::Loop, [made] { made->clear(); });
    return made;
  }();
  return *ends;
}
}  // namespace

// Without animation, finish runs synchronously, so a completion runs before present or dismiss
// returns.
void ViewController::runTransition(bool animated, std::function<void()> finish) {
  if (!animated || Animator::finishesImmediately()) {
    finish();
    return;
  }
  // A multiset is used because transitions started at the same clock time share an end time. Two
  // started at 1.0 both insert 1.35; the first timer's erase(find) removes one copy, so the latest
  // end still reads 1.35.
  const double end = base::Clock::shared().now() + kTransitionDuration;
  transitionEnds().insert(end);
  base::RunLoop::main().after(kTransitionDuration, [end, finish = std::move(finish)] {
    transitionEnds().erase(transitionEnds().find(end));
    finish();
  });
}

// The latest pending end time, or none when no animated transition is running.
std::optional<double> endOfRunningTransitions() {
  if (transitionEnds().empty()) return std::nullopt;
  return *transitionEnds().rbegin();
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
  if (!controller) return;
  auto presenter = presentationRoot();
  const std::string name = runtimeClassName(*controller);
  // A root presents only one screen at a time; a second request is logged and dropped.
  if (presenter->presented_) {
    std::fprintf(stderr, "ui: cannot present %s: %s is already presenting %s\n", name.c_str(),
                 runtimeClassName(*presenter).c_str(), runtimeClassName(*presenter->presented_).c_str());
    return;
  }
  if (controller->presenting_.lock() || controller->parent_.lock()) {
    std::fprintf(stderr, "ui: cannot present %s: it is already shown elsewhere\n", name.c_str());
    return;
  }
  // view() loads the presenter's view if needed; a view outside a window cannot be covered.
  auto window = presenter->view()->window();
  if (!window) {
    std::fprintf(stderr, "ui: cannot present %s: the presenting screen is not in a window\n", name.c_str());
    return;
  }
  // The links are set before controller->view(), so viewDidLoad already sees
  // presentingViewController.
  presenter->presented_ = controller;
  controller->presenting_ = presenter;
  controller->beingPresented_ = true;
  const bool covers = coversPresenter(controller->modalStyle_);
  auto v = controller->view();
  v->setFrame(window->bounds());
  v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  if (covers) presenter->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);
  window->addSubview(v);
  runTransition(animated, [presenter, controller, covers, completion = std::move(completion)] {
    controller->beingPresented_ = false;
    // The presenter's view is removed only if the presentation still stands when the transition
    // ends.
    if (covers && presenter->presented_ == controller && presenter->view_) presenter->view_->removeFromSuperview();
    if (covers) presenter->endAppearanceTransition();
    controller->endAppearanceTransition();
    if (completion) completion();
  });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  // If the root presents something, that is dismissed; otherwise the root itself is dismissed by
  // whoever presented it.
  auto root = presentationRoot();
  std::shared_ptr<ViewController> presenter;
  if (root->presented_) presenter = root;
  else presenter = root->presenting_.lock();
  if (!presenter || !presenter->presented_) return;
  auto controller = presenter->presented_;
  // A dismissal already under way is not started again.
  if (controller->beingDismissed_) return;
  // Whatever the dismissed screen presented goes with it.
  if (controller->presented_) controller->dismissViewController(false);

  controller->beingDismissed_ = true;
  const bool covers = coversPresenter(controller->modalStyle_);
  // The presenter's view goes back directly below the dismissed view, so it is revealed while the
  // dismissed one stays on top until removal.
  auto window = controller->view_ ? controller->view_->window() : nullptr;
  if (covers && window) {
    auto presenterView = presenter->view();
    presenterView->setFrame(window->bounds());
    window->insertSubviewBelow(presenterView, controller->view_.get());
  }
  controller->beginAppearanceTransition(false, animated);
  if (covers && window) presenter->beginAppearanceTransition(true, animated);
  runTransition(animated, [presenter, controller, covers, window, completion = std::move(completion)] {
    if (controller->view_) controller->view_->removeFromSuperview();
    // The link is cleared only if it still points at this controller.
    if (presenter->presented_ == controller) presenter->presented_.reset();
    controller->presenting_.reset();
    controller->beingDismissed_ = false;
    controller->endAppearanceTransition();
    if (covers && window) presenter->endAppearanceTransition();
    if (completion) completion();
  });
}

// --- Appearance

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  // A repeated begin in the same direction is ignored, but a begin in the other direction reverses
  // one already under way.
  if (appearing && isAppearingOrAppeared()) return;
  if (!appearing && (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing)) return;
  // Keeps this controller alive through its callbacks and loads the view before viewWillAppear or
  // viewWillDisappear runs.
  auto keep = shared_from_this();
  view();
  appearance_ = appearing ? Appearance::Appearing : Appearance::Disappearing;
  appearanceAnimated_ = animated;
  if (appearing) viewWillAppear(animated);
  else viewWillDisappear(animated);
  // Children begin after this screen's own will-hook, with the same direction and animation flag.
  for (auto& child : childrenForAppearance()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  auto keep = shared_from_this();
  // Appearing becomes Appeared and Disappearing becomes Disappeared. With no transition pending,
  // the call returns without reaching the children.
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    return;
  }
  for (auto& child : childrenForAppearance()) child->endAppearanceTransition();
}

}  // namespace ui

#pragma once
// A stack of screens under a navigation bar: push, pop, pop to root or to a screen, replace the
// stack. Only the top screen's view is in the container once a transition ends; the screens
// hear will/did appear and disappear in the platform's order. A left-edge swipe (the interactive
// back gesture) pops the top screen; its delegate may veto it, and without a delegate it never
// starts on the root screen.
#include <memory>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace ui {

class NavigationBar;
class NavigationController;
class PanGestureRecognizer;

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void willShowViewController(NavigationController& nav, ViewController& controller, bool animated) {}
  virtual void didShowViewController(NavigationController& nav, ViewController& controller, bool animated) {}
};

class NavigationController : public ViewController {
 public:
  NavigationController();
  ~NavigationController() override;

  // A navigation controller (or a subclass) with its root screen.
  template <typename T = NavigationController, typename... Args>
  static std::shared_ptr<T> withRoot(const std::shared_ptr<ViewController>& root, Args&&... args) {
    auto nav = std::make_shared<T>(std::forward<Args>(args)...);
    if (root) nav->setViewControllers({root}, false);
    return nav;
  }

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
  void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
  // Nothing happens on the root screen.
  std::shared_ptr<ViewController> popViewController(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* controller, bool animated);
  std::shared_ptr<ViewController> topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
  // The top screen, or what it presents.
  std::shared_ptr<ViewController> visibleViewController() const;

  NavigationBar& navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated);
  std::shared_ptr<PanGestureRecognizer> interactivePopGestureRecognizer();
  // Whether someone set a delegate on the back swipe (it then decides alone whether it starts).
  bool delegateForBackSwipe() const;

  void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }

  // Where the top screen's view goes, in the container's coordinates.
  gfx::Rect contentFrame();
  bool isInTransition() const { return transitions_ > 0; }

  void loadView() override;

 protected:
  std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

 private:
  void install(const std::shared_ptr<ViewController>& controller, const View* below = nullptr);
  void changeTop(const std::shared_ptr<ViewController>& oldTop, const std::vector<std::shared_ptr<ViewController>>& leaving,
                 bool animated, bool pushing);
  void stacksChanged();
  void handleBackSwipe(GestureRecognizer& recognizer);

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<NavigationBar> bar_;
  std::shared_ptr<PanGestureRecognizer> backSwipe_;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
  bool barHidden_ = false;
  int transitions_ = 0;
};

}  // namespace ui

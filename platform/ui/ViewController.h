#pragma once
// A screen: it owns a view loaded on first use (loadView, then viewDidLoad), hears when it will and
// did appear and disappear, sits in containers (navigation and tab bar controllers) as a child, and
// presents other screens modally. Controllers are shared objects (std::make_shared).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WeakSelf.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"

namespace ui {

class NavigationController;
class TabBarController;
class View;

enum class ModalPresentationStyle { FullScreen, OverFullScreen, FormSheet, PageSheet, OverCurrentContext };

enum RectEdge : unsigned {
  RectEdgeNone = 0,
  RectEdgeTop = 1u << 0,
  RectEdgeLeft = 1u << 1,
  RectEdgeBottom = 1u << 2,
  RectEdgeRight = 1u << 3,
  RectEdgeAll = 0xF,
};

class ViewController : public base::WeakSelf<ViewController> {
 public:
  // How long an animated push, pop, presentation or dismissal takes on the clock.
  static constexpr double kTransitionDuration = 0.35;

  ViewController();
  virtual ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // --- The view.
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  void setView(std::shared_ptr<View> view);
  // Makes the view; by default a plain view of the screen's size.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) {}
  virtual void viewDidAppear(bool animated) {}
  virtual void viewWillDisappear(bool animated) {}
  virtual void viewDidDisappear(bool animated) {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  virtual void didReceiveMemoryWarning() {}

  // Setting the title sets the navigation item's and the tab bar item's too.
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  NavigationItem& navigationItem() { return navigationItem_; }
  std::shared_ptr<TabBarItem> tabBarItem();
  void setTabBarItem(std::shared_ptr<TabBarItem> item);

  // --- Containers.
  std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
  void addChildViewController(const std::shared_ptr<ViewController>& child);
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(ViewController* parent) {}
  virtual void didMoveToParentViewController(ViewController* parent) {}
  // The nearest navigation or tab bar controller among the containers above this screen.
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<TabBarController> tabBarController() const;

  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
  unsigned edgesForExtendedLayout() const { return edges_; }
  void setEdgesForExtendedLayout(unsigned edges) { edges_ = edges; }
  bool automaticallyAdjustsScrollViewInsets() const { return adjustsInsets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsInsets_ = adjusts; }

  // --- Modal presentation. The presenting screen is the top-most container of this one; it holds
  // the presented screen until it is dismissed. An animated transition completes on the clock.
  void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion = {});
  // Dismisses what this screen presented, or, when it presented nothing, this screen itself.
  void dismissViewController(bool animated, std::function<void()> completion = {});
  std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
  std::shared_ptr<ViewController> presentingViewController() const;
  ModalPresentationStyle modalPresentationStyle() const { return modalStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { modalStyle_ = style; }
  bool isBeingPresented() const { return beingPresented_; }
  bool isBeingDismissed() const { return beingDismissed_; }
  bool isMovingToParentViewController() const { return movingTo_; }
  bool isMovingFromParentViewController() const { return movingFrom_; }

  // --- Appearance, as containers drive it. Calls are paired and never repeated for a screen
  // that is already (dis)appearing or (dis)appeared.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  bool isAppeared() const { return appearance_ == Appearance::Appeared; }
  bool isAppearingOrAppeared() const {
    return appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing;
  }

  // Runs `finish` now, or after the transition time when animated (and animations take time).
  static void runTransition(bool animated, std::function<void()> finish);

  // Flags the containers set around moves.
  void setMovingFlags(bool to, bool from) { movingTo_ = to; movingFrom_ = from; }

 protected:
  // The children that appear and disappear with this screen (all by default; containers: the
  // visible one).
  virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const { return children_; }
  // Whether presenting covers this screen (its view leaves the window meanwhile).
  static bool coversPresenter(ModalPresentationStyle style);

 private:
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
  std::shared_ptr<ViewController> presentationRoot();

  std::shared_ptr<View> view_;
  std::string title_;
  NavigationItem navigationItem_;
  std::shared_ptr<TabBarItem> tabBarItem_;
  std::weak_ptr<ViewController> parent_;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  ModalPresentationStyle modalStyle_ = ModalPresentationStyle::FullScreen;
  Appearance appearance_ = Appearance::Disappeared;
  bool appearanceAnimated_ = false;
  bool hidesBottomBarWhenPushed_ = false;
  unsigned edges_ = RectEdgeAll;
  bool adjustsInsets_ = true;
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
  bool movingTo_ = false;
  bool movingFrom_ = false;
};

}  // namespace ui

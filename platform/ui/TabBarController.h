#pragma once
// Screens behind tabs. The tab bar shows each screen's tab bar item; a tap on a tab asks the
// delegate, selects the screen and tells the delegate (a tap on the selected navigation tab pops
// it to its root). Selecting in code asks no delegate. The bar hides while the selected
// navigation stack holds a screen that hides the bottom bar.
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace ui {

class TabBar;
class TabBarController;

class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool shouldSelectViewController(TabBarController& tabs, ViewController& controller) { return true; }
  virtual void didSelectViewController(TabBarController& tabs, ViewController& controller) {}
};

class TabBarController : public ViewController {
 public:
  TabBarController();
  ~TabBarController() override;

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return controllers_; }
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
  // -1 without screens.
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  std::shared_ptr<ViewController> selectedViewController() const;
  void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

  TabBar& tabBar() { return *tabBar_; }
  void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }

  // What a tap on the tab at the index does.
  void userSelectedTab(size_t index);
  // The screens' tab bar items changed.
  void refreshItems();
  void updateTabBarVisibility();
  gfx::Rect contentFrame();

  void loadView() override;

 protected:
  std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

 private:
  void show(int index);

  std::vector<std::shared_ptr<ViewController>> controllers_;
  std::shared_ptr<TabBar> tabBar_;
  std::weak_ptr<TabBarControllerDelegate> delegate_;
  int selected_ = -1;
};

}  // namespace ui

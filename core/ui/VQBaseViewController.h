#pragma once
// The base of almost every screen: the common look with the back button, one empty-data placeholder
// over the screen view, a loading spinner on demand, and the page views of the analytics service
// named by the screen's class.
#include <memory>

#include "core/ui/VQCongifUI.h"
#include "platform/ui/ViewController.h"

class RXEmptyDataView;
class VQActivityIndicatorView;

class VQBaseViewController : public ui::ViewController, public VQBackAction {
 public:
  VQBaseViewController();
  ~VQBaseViewController() override;

  // Made when the view loads (over the view's bounds) and kept for the screen's life.
  std::shared_ptr<RXEmptyDataView> emptyDataView() const { return emptyDataView_; }
  void setEmptyDataView(std::shared_ptr<RXEmptyDataView> view) { emptyDataView_ = std::move(view); }
  // None while no spinner shows.
  std::shared_ptr<VQActivityIndicatorView> activityIndicatorView() const { return activityIndicatorView_; }
  void setActivityIndicatorView(std::shared_ptr<VQActivityIndicatorView> view) { activityIndicatorView_ = std::move(view); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Shows the navigation bar again (animated) before the next screen shows, then ends the page view.
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // The back button's action: pops this screen, animated.
  void back(ui::BarButtonItem* sender) override;

  // Shows the spinner in front of the screen view, centred at (screen width / 2, screen height / 2
  // - 50); a second show reuses it.
  void showActivityIndicatorViewInView();
  // Stops and forgets the spinner; nothing without one.
  void hideActivityIndicatorViewInView();

  // The page name of the analytics service: the runtime class name of the concrete screen.
  std::string pageName() const;

 private:
  std::shared_ptr<RXEmptyDataView> emptyDataView_;
  std::shared_ptr<VQActivityIndicatorView> activityIndicatorView_;
};

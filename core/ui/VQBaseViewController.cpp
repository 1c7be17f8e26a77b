/*
 * Base screen. On load it applies the common setup and lays a hidden placeholder over the view's
 * bounds; between appear and disappear it logs a page view under the class name. The spinner is
 * made on its first show, placed 50 points above the main screen's centre, and dropped on hide, so
 * each show after a hide builds a new one.
 */
#include "core/ui/VQBaseViewController.h"

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQActivityIndicatorView.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

VQBaseViewController::VQBaseViewController() = default;
VQBaseViewController::~VQBaseViewController() = default;

std::string VQBaseViewController::pageName() const { return ui::runtimeClassName(*this); }

void VQBaseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  VQCongifUI::initValue(shared_from_this());
  emptyDataView_ = RXEmptyDataView::make(view()->bounds(), view());
}

void VQBaseViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  services::Analytics::shared().beginLogPageView(pageName());
}

void VQBaseViewController::viewWillDisappear(bool animated) {
  // Screens that hide the bar while on top hand it back to the next screen here.
  if (auto nav = navigationController()) nav->setNavigationBarHidden(false, true);
  ui::ViewController::viewWillDisappear(animated);
  services::Analytics::shared().endLogPageView(pageName());
}

void VQBaseViewController::viewDidDisappear(bool animated) { ui::ViewController::viewDidDisappear(animated); }

void VQBaseViewController::back(ui::BarButtonItem*) {
  // Does nothing when the screen is not in a navigation controller.
  if (auto nav = navigationController()) nav->popViewController(true);
}

void VQBaseViewController::showActivityIndicatorViewInView() {
  auto screenView = view();
  if (!activityIndicatorView_) {
    activityIndicatorView_ = std::make_shared<VQActivityIndicatorView>();
    const gfx::Rect screen = ui::Screen::main().bounds();
    // Placed by the main screen's size, not the view's: on a 375 × 667 screen the centre is
    // (187.5, 283.5).
    activityIndicatorView_->setCenter({screen.width() / 2, screen.height() / 2 - 50});
    screenView->addSubview(activityIndicatorView_);
  }
  // Brought forward on every show so views added since the last show do not cover it.
  screenView->bringSubviewToFront(activityIndicatorView_.get());
  activityIndicatorView_->startAnimating();
}

void VQBaseViewController::hideActivityIndicatorViewInView() {
  // Hiding with no spinner shown does nothing.
  if (!activityIndicatorView_) return;
  activityIndicatorView_->stopAnimating();
  // A stopped spinner is hidden; taking it out too keeps repeated loads from piling up hidden views.
  activityIndicatorView_->removeFromSuperview();
  activityIndicatorView_.reset();
}

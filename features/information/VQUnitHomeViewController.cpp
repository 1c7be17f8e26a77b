/*
 * Registers the branch home screen. Once its view loads, the screen shows the branch identifier in
 * a label on a white page.
 */
#include "features/information/VQUnitHomeViewController.h"

#include "platform/gfx/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"

void VQUnitHomeViewController::registerScreen() {
  ui::Storyboard::registerScreen<VQUnitHomeViewController>(kStoryboard, kIdentifier);
}

void VQUnitHomeViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  // The label spans the view's width less a 15-pt margin on each side.
  branchLabel_ = std::make_shared<ui::Label>(gfx::Rect{15, 80, view()->bounds().width() - 30, 40});
  branchLabel_->setText(branchID);
  view()->addSubview(branchLabel_);
}

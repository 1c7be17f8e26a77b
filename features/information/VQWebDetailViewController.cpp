#include "features/information/VQWebDetailViewController.h"

#include "platform/gfx/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

void VQWebDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  addressLabel_ = std::make_shared<ui::Label>(gfx::Rect{15, 80, view()->bounds().width() - 30, 40});
  addressLabel_->setText(urlString);
  view()->addSubview(addressLabel_);
}

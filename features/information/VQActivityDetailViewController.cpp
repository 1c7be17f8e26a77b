#include "features/information/VQActivityDetailViewController.h"

#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

void VQActivityDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  setTitle(titleString);
}

#include "features/information/VQNewsDetailViewController.h"

#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

void VQNewsDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  setTitle(titleString);
}

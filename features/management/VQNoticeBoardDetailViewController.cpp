#include "features/management/VQNoticeBoardDetailViewController.h"

#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

void VQNoticeBoardDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  setTitle(typeName.empty() ? kDefaultTitle : typeName);
}

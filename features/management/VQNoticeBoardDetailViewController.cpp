#include "features/management/VQNoticeBoardDetailViewController.h"

#include "core/login/VQUserHelper.h"
#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

void VQNoticeBoardDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::whiteColor());
  setTitle(typeName.empty() ? kDefaultTitle : typeName);
  // A notice opened from a push may find the login gone stale; a 1003 answer ends it.
  VQUserHelper::sharedInstance().verifyTokenCallback();
}

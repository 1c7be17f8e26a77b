#include "features/management/ManagementStandIns.h"

#include "core/ui/theme/VQColor.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"

void VQManagementStandInScreen::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  view()->setBackgroundColor(VQColor::backgroundColor());
  if (title().empty()) setTitle(defaultTitle_);
}

void VQManagementItemStandIn::viewDidLoad() {
  if (!model.title.empty()) setTitle(model.title);
  VQManagementStandInScreen::viewDidLoad();
}

namespace {

template <class T>
void registerStandIn() {
  ui::Storyboard::registerScreen<T>(T::kStoryboard, T::kIdentifier);
}

}  // namespace

void registerManagementStandIns() {
  registerStandIn<VQPartyBuildingDataCategoryViewController>();
  registerStandIn<VQCalculatePartyMembershipDuesViewController>();
}

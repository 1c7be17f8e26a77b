#include "features/management/ManagementScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/management/ManagementStandIns.h"
#include "features/management/VQManagerViewController.h"
#include "features/management/VQNoticeBoardDetailViewController.h"
#include "platform/ui/Storyboard.h"

namespace {

void registerManagementScreens() {
  ui::Storyboard::registerScreen<VQNoticeBoardDetailViewController>(VQNoticeBoardDetailViewController::kStoryboard,
                                                                    VQNoticeBoardDetailViewController::kIdentifier);
  VQManagerViewController::registerScreen();
  registerManagementStandIns();
}

}  // namespace

void registerManagementModule() { registerFeatureModule({"management", &registerManagementScreens, {}}); }

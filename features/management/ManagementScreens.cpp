#include "features/management/ManagementScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/management/VQNoticeBoardDetailViewController.h"
#include "platform/ui/Storyboard.h"

namespace {

void registerManagementScreens() {
  ui::Storyboard::registerScreen<VQNoticeBoardDetailViewController>(VQNoticeBoardDetailViewController::kStoryboard,
                                                                    VQNoticeBoardDetailViewController::kIdentifier);
}

}  // namespace

void registerManagementModule() { registerFeatureModule({"management", &registerManagementScreens, {}}); }

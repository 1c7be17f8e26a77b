#include "features/management/ManagementScreens.h"

#include "features/management/VQNoticeBoardDetailViewController.h"
#include "platform/ui/Storyboard.h"

void registerManagementScreens() {
  ui::Storyboard::registerScreen<VQNoticeBoardDetailViewController>("Manager", "VQNoticeBoardDetailViewController");
}

#include "features/management/ManagementScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/management/ManagementStandIns.h"
#include "features/management/VQManagerViewController.h"
#include "features/management/VQNoticeBoardDetailViewController.h"
#include "features/management/VQNoticeBoardHomeViewController.h"
#include "features/management/VQNoticeBoardViewController.h"
#include "features/management/VQReadingSituationListViewController.h"
#include "features/management/VQReadingSituationV311ViewController.h"
#include "features/management/VQReadingSituationViewController.h"
#include "platform/ui/Storyboard.h"

namespace {

template <class T>
void registerScreen() {
  ui::Storyboard::registerScreen<T>(T::kStoryboard, T::kIdentifier);
}

void registerManagementScreens() {
  registerScreen<VQNoticeBoardDetailViewController>();
  registerScreen<VQNoticeBoardHomeViewController>();
  registerScreen<VQNoticeBoardViewController>();
  registerScreen<VQReadingSituationV311ViewController>();
  registerScreen<VQReadingSituationViewController>();
  registerScreen<VQReadingSituationListViewController>();
  VQManagerViewController::registerScreen();
  registerManagementStandIns();
}

}  // namespace

void registerManagementModule() { registerFeatureModule({"management", &registerManagementScreens, {}}); }

#include "features/management/ManagementScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/management/ManagementStandIns.h"
#include "features/management/VQCalculatePartyMembershipDuesViewController.h"
#include "features/management/VQCollectionIntroductionsViewController.h"
#include "features/management/VQManagerViewController.h"
#include "features/management/VQNoticeBoardDetailViewController.h"
#include "features/management/VQPartyBuildingDataCategoryViewController.h"
#include "features/management/VQPartyBuildingDataViewController.h"
#include "features/management/VQUnitActivitiesStatisticsLeaderAttendViewController.h"
#include "features/management/VQUnitActivitiesStatisticsViewController.h"
#include "platform/ui/Storyboard.h"

namespace {

template <class T>
void registerScreen() {
  ui::Storyboard::registerScreen<T>(T::kStoryboard, T::kIdentifier);
}

// The big-data statistics, the attendance and the dues calculator with its instructions page.
void registerStatisticsScreens() {
  registerScreen<VQPartyBuildingDataCategoryViewController>();
  registerScreen<VQPartyBuildingDataViewController>();
  registerScreen<VQUnitActivitiesStatisticsViewController>();
  registerScreen<VQUnitActivitiesStatisticsLeaderAttendViewController>();
  registerScreen<VQCalculatePartyMembershipDuesViewController>();
  registerScreen<VQCollectionIntroductionsViewController>();
}

void registerManagementScreens() {
  ui::Storyboard::registerScreen<VQNoticeBoardDetailViewController>(VQNoticeBoardDetailViewController::kStoryboard,
                                                                    VQNoticeBoardDetailViewController::kIdentifier);
  VQManagerViewController::registerScreen();
  registerManagementStandIns();
  registerStatisticsScreens();
}

}  // namespace

void registerManagementModule() { registerFeatureModule({"management", &registerManagementScreens, {}}); }

/*
 * Registers the management feature module. registerManagementModule hands registerFeatureModule
 * the name "management" and registerManagementScreens. That function binds each screen class to
 * its storyboard and identifier, and registers the nibs of the integral-management table's cells,
 * section header, table header and its level and avatar items. Registration only maps classes to
 * names; no screen is created here.
 */
#include "features/management/ManagementScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/management/VQCalculatePartyMembershipDuesViewController.h"
#include "features/management/VQCollectionIntroductionsViewController.h"
#include "features/management/VQIntegralManagementTableHeaderItems.h"
#include "features/management/VQIntegralManagementTableHeaderView.h"
#include "features/management/VQIntegralManagementTableViewCell.h"
#include "features/management/VQIntegralManagementViewCellHeader.h"
#include "features/management/VQIntegralManagementViewController.h"
#include "features/management/VQManagerViewController.h"
#include "features/management/VQNoticeBoardDetailViewController.h"
#include "features/management/VQNoticeBoardHomeViewController.h"
#include "features/management/VQNoticeBoardViewController.h"
#include "features/management/VQPartyBuildingDataCategoryViewController.h"
#include "features/management/VQPartyBuildingDataViewController.h"
#include "features/management/VQPartyMemberAssessmentDetailViewController.h"
#include "features/management/VQPartyMemberAssessmentListViewController.h"
#include "features/management/VQReadingSituationListViewController.h"
#include "features/management/VQReadingSituationV311ViewController.h"
#include "features/management/VQReadingSituationViewController.h"
#include "features/management/VQSelectItemNoSaveViewController.h"
#include "features/management/VQTypeSingleSelectViewController.h"
#include "features/management/VQUnitActivitiesStatisticsLeaderAttendViewController.h"
#include "features/management/VQUnitActivitiesStatisticsViewController.h"
#include "features/management/VQWorkInfoAssessmentDetailViewController.h"
#include "features/management/VQWorkInfoAssessmentListViewController.h"
#include "features/management/VQWorkInfoAssessmentViewController.h"
#include "platform/ui/Storyboard.h"

namespace {

// Maps T to the storyboard scene named by its own kStoryboard and kIdentifier constants, so each
// screen class carries its own lookup names.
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
  registerScreen<VQNoticeBoardDetailViewController>();
  registerScreen<VQNoticeBoardHomeViewController>();
  registerScreen<VQNoticeBoardViewController>();
  registerScreen<VQReadingSituationV311ViewController>();
  registerScreen<VQReadingSituationViewController>();
  registerScreen<VQReadingSituationListViewController>();
  // VQManagerViewController registers through its own static registerScreen instead of the
  // template, so its storyboard lookup is defined in that class.
  VQManagerViewController::registerScreen();
  registerScreen<VQWorkInfoAssessmentViewController>();
  registerScreen<VQWorkInfoAssessmentListViewController>();
  registerScreen<VQWorkInfoAssessmentDetailViewController>();
  registerScreen<VQPartyMemberAssessmentListViewController>();
  registerScreen<VQPartyMemberAssessmentDetailViewController>();
  registerScreen<VQTypeSingleSelectViewController>();
  registerScreen<VQSelectItemNoSaveViewController>();
  registerScreen<VQIntegralManagementViewController>();
  // Nibs for the integral-management table's reusable views, registered together with the screen
  // that shows them.
  VQIntegralManagementTableViewCell::registerNib();
  VQIntegralManagementViewCellHeader::registerNib();
  VQIntegralManagementTableHeaderView::registerNib();
  VQIntegralManagementTableHeaderLevelItem::registerNib();
  VQIntegralManagementTableHeaderAvatarItem::registerNib();
  // The statistics, attendance and dues screens come last, from their own function.
  registerStatisticsScreens();
}

}  // namespace

// Only the name and the registration function are given; the record's third field stays empty.
void registerManagementModule() { registerFeatureModule({"management", &registerManagementScreens, {}}); }

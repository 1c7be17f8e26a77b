/*
 * Registers the activity feature as a module named "activity". Its registration function ties the
 * branch and the department publish screens to their storyboard names and identifiers, then
 * registers the activity pickers.
 */
#include "features/activity/ActivityScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/activity/VQActivityPickers.h"
#include "features/activity/VQPartyBranchActivityIssueViewController.h"
#include "features/activity/VQPartyDepartmentActivitiesIssueViewController.h"
#include "platform/ui/Storyboard.h"

namespace {

void registerActivityScreens() {
  using ui::Storyboard;
  // Each screen is registered under its own class's kStoryboard and kIdentifier constants, so a
  // storyboard lookup with that pair makes that class.
  Storyboard::registerScreen<VQPartyBranchActivityIssueViewController>(
      VQPartyBranchActivityIssueViewController::kStoryboard, VQPartyBranchActivityIssueViewController::kIdentifier);
  Storyboard::registerScreen<VQPartyDepartmentActivitiesIssueViewController>(
      VQPartyDepartmentActivitiesIssueViewController::kStoryboard,
      VQPartyDepartmentActivitiesIssueViewController::kIdentifier);
  registerActivityPickers();
}

}  // namespace

void registerActivityModule() { registerFeatureModule({"activity", &registerActivityScreens, {}}); }

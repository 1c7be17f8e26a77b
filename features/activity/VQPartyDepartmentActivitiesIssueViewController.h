#pragma once
// The department (unit) activity publish form ("VQPartyDepartmentActivitiesIssueViewController" of
// the storyboard "VQPartyDepartmentActivityIssue"), pushed by the information tab's publish chooser
// with the bottom bar hidden. The drafts box reopens a draft in it through VQActivityDraftProperties.
// Until the activity feature builds the form, it shows its title.
#include "core/ui/PlaceholderScreens.h"
#include "core/ui/VQActivityDraftProperties.h"
#include "core/ui/VQScreenNames.h"

class VQPartyDepartmentActivitiesIssueViewController : public VQPlaceholderViewController, public VQActivityDraftProperties {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kDepartmentActivitiesIssue.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kDepartmentActivitiesIssue.identifier;
  static constexpr const char* kTitle = "信息发布";

  VQPartyDepartmentActivitiesIssueViewController() : VQPlaceholderViewController(kTitle) {}
};

#pragma once
// The branch activity publish form ("VQPartyBranchActivityIssueViewController" of the storyboard
// "PartyActivityIssue"), pushed by the information tab's publish chooser with the bottom bar hidden.
// The drafts box reopens a draft in it through VQActivityDraftProperties. Until the activity feature
// builds the form, it shows its title.
#include "core/ui/PlaceholderScreens.h"
#include "core/ui/VQActivityDraftProperties.h"
#include "core/ui/VQScreenNames.h"

class VQPartyBranchActivityIssueViewController : public VQPlaceholderViewController, public VQActivityDraftProperties {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kBranchActivityIssue.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kBranchActivityIssue.identifier;
  static constexpr const char* kTitle = "信息发布";

  VQPartyBranchActivityIssueViewController() : VQPlaceholderViewController(kTitle) {}
};

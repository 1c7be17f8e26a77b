#pragma once
// Where the screens that one module opens in another are registered. Core cannot see the features'
// screen classes and a feature cannot see another's, so the storyboard name and identifier of such a
// screen are spelled here once: the screen's own header takes its kStoryboard and kIdentifier from
// here, and openers that cannot see the screen's header use these. Screens opened only where their
// header can be seen spell their names in their own header.
namespace VQScreenNames {

struct Name {
  const char* storyboard;
  const char* identifier;
};

// The pair a screen's own header spells (its kStoryboard and kIdentifier), for an opener that sees
// that header: the one way to name such a screen.
template <class Screen>
constexpr Name nameOf() {
  return {Screen::kStoryboard, Screen::kIdentifier};
}

// The tab screens (the tab list in the resources names them too). Core registers stand-ins that
// the features replace.
inline constexpr Name kInformationTab{"Information", "VQInformationViewController"};
inline constexpr Name kInteractionTab{"Interaction", "VQInteractionViewController"};
inline constexpr Name kStudyTab{"Study", "VQStudyViewController"};
inline constexpr Name kManagerTab{"Manager", "VQManagerViewController"};
inline constexpr Name kMeTab{"Me", "VQMeViewController"};

// Opened by the navigation extension (VQSegues).
inline constexpr Name kActivityDetail{"Information", "VQActivityDetailViewController"};
inline constexpr Name kNewsDetail{"Information", "VQNewsDetailViewController"};
inline constexpr Name kBranchHome{"Information", "VQUnitHomeViewController"};
inline constexpr Name kWebDetail{"Information", "VQWebDetailViewController"};
inline constexpr Name kOrganizationInfoDetail{"Manager", "VQOrganizationalStructureInfoDetailViewController"};

// Opened by the information tab in the activity and study features.
inline constexpr Name kBranchActivityIssue{"PartyActivityIssue", "VQPartyBranchActivityIssueViewController"};
inline constexpr Name kDepartmentActivitiesIssue{"VQPartyDepartmentActivityIssue",
                                                 "VQPartyDepartmentActivitiesIssueViewController"};
inline constexpr Name kStudyDataHome{"Study", "VQStudyDataHomeViewController"};

// Opened by the management hub in the organisation feature (both take VQOrganizationInfoProperties).
inline constexpr Name kOrganizationStructure{"Manager", "VQOrganizationalStructureViewController"};
inline constexpr Name kOrganizationHome{"OrganizationHome", "VQOrganizationHomeViewController"};
// Opened by the me page in the management feature.
inline constexpr Name kIntegralManagement{"Me", "VQIntegralManagementViewController"};
// Opened by the interaction hub (module 1010) in the study feature.
inline constexpr Name kQuestionnaireList{"Interaction", "VQQuestionnaireViewController"};

}  // namespace VQScreenNames

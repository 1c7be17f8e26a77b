#pragma once
// The branch activity form ("VQPartyBranchActivityIssueViewController" of the storyboard
// "PartyActivityIssue"): title, date, place, host, the activity type and its party groups, the
// members due and present, the text, the tag, eight photos and a video. Pushed by the information
// tab's publish chooser (empty) or by the drafts box (with `draftId`, `draftIndex` and the two
// callbacks, VQActivityIssueForm).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQScreenNames.h"
#include "features/activity/VQActivityIssueForm.h"
#include "features/activity/VQPartyBranchActivityIssueModel.h"

class VQPartyBranchActivityIssueViewController : public VQActivityIssueForm {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kBranchActivityIssue.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kBranchActivityIssue.identifier;

  enum Section : size_t {
    kTitleRow, kTimeRow, kAddressRow, kCompereRow, kTypeRow, kGroupRow, kDueRow, kActualRow, kContentRow,
    kTagRow, kImageRow, kVideoRow, kSectionCount
  };

  VQPartyBranchActivityIssueModel issueModel;
  base::Value activityTypes = base::Value::array();
  base::Value activityMembers = base::Value::array();
  std::vector<base::Value> screeningMemberArray;
  std::vector<VQActivityTypeBranchModel> activityTypesBranchArray;
  bool isShowActivityTypeBranchCell = false;

  void loadRequestInfo() override;
  bool canIssue() override;
  void datePickerChanged() override;
  bool judgeDueAndActivePersonCellEditEnable();
  std::string getActivityTypeBranchCellText() const;
  std::string getDueMembersDescription() const;
  std::string getActualMembersDescription() const;
  void cleanDueAndActialMemberData();
  void configScreenMemberArray(const std::vector<std::string>& ids, const std::string& key);
  void configDraftInfo();

 protected:
  VQActivityIssueModelBase& model() override { return issueModel; }
  std::vector<VQActivityFormRow> makeRows() override;
  const char* textCellPrefix() const override { return "PartyBranchCell"; }
  base::Value publishParameters() override;
  base::Value draftParameters() override;
  const char* publishPath() const override { return "Publish/BranchActPublish"; }
  const char* publishEvent() const override { return "Statistics_Information_Branch_PublishActivity"; }
  const char* draftEvent() const override { return "Statistics_Information_Branch_SaveDrafts"; }
  const char* draftType() const override { return "1"; }
  std::optional<std::string> modelRefusal() const override { return issueModel.validIssueInfo(); }
  bool leavesWhenUploadCancelled() const override { return false; }
  unsigned uploadMaskType() const override;
  double footerHeight() const override { return 0.01; }
  void applyDraft(const base::Value& data) override;

 private:
  // Editing of a row begins (the time row takes the wheel's day).
  void initTextAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::vector<base::Value> screenedMemberModels() const;
  void openTypePicker();
  void openGroupPicker();
  void openMemberPicker(bool due);
};

#pragma once
// The department (unit) activity form ("VQPartyDepartmentActivitiesIssueViewController" of the
// storyboard "VQPartyDepartmentActivityIssue"): the committee, title, date, activity form, an
// optional key work task of that date, abstract, text, tag, eight photos and a video. Pushed by the
// information tab's publish chooser (empty) or by the drafts box (with `draftId`, `draftIndex` and
// the two callbacks, VQActivityIssueForm).
#include <memory>
#include <optional>
#include <string>

#include "core/ui/VQScreenNames.h"
#include "features/activity/VQActivityIssueForm.h"
#include "features/activity/VQPartyDepartmentActivityIssueModel.h"

class VQPartyDepartmentActivitiesIssueViewController : public VQActivityIssueForm {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kDepartmentActivitiesIssue.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kDepartmentActivitiesIssue.identifier;

  enum Section : size_t {
    kCommitteeRow, kTitleRow, kTimeRow, kFormRow, kTaskRow, kAbstractRow, kContentRow, kTagRow, kImageRow,
    kVideoRow, kSectionCount
  };

  VQPartyDepartmentActivityIssueModel issueModel;
  base::Value activityTypes = base::Value::array();
  base::Value activityBranches = base::Value::array();
  base::Value workTaskArray = base::Value::array();
  bool isShowWorkTaskCell = false;

  void loadRequestInfo() override;
  bool canIssue() override;
  void requestWorkTaskData();
  void toSectionSelectedVC();
  void configDraftInfo();

 protected:
  VQActivityIssueModelBase& model() override { return issueModel; }
  std::vector<VQActivityFormRow> makeRows() override;
  const char* textCellPrefix() const override { return "PartyDepartmentCell"; }
  // The "取消" / "确定" bar over the date picker, made once.
  std::shared_ptr<ui::View> timeBar() override;
  base::Value publishParameters() override;
  base::Value draftParameters() override;
  const char* publishPath() const override { return "Publish/UnitActPublish"; }
  const char* publishEvent() const override { return "Statistics_Information_Department_PublishActivity"; }
  const char* draftEvent() const override { return "Statistics_Information_Department_SaveDrafts"; }
  const char* draftType() const override { return "2"; }
  bool leavesWhenUploadCancelled() const override { return true; }
  unsigned uploadMaskType() const override;
  double footerHeight() const override { return 0.001; }
  void reloadImageGrid() override;
  void applyDraft(const base::Value& data) override;

 private:
  // The time bar's buttons.
  void inputAccessoryViewCancel();
  void inputAccessoryViewEnsure();
  // Editing of a row begins (the time row takes the wheel's day).
  void initTextAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // Whether any group of a task tree has tasks.
  static bool hasTasks(const base::Value& groups);
  void openFlatPicker(bool committee);
  base::Value wireParameters();

  std::shared_ptr<ui::View> timeBar_;
};

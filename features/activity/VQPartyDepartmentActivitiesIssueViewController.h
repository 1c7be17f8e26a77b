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
  // The time bar's buttons.
  void inputAccessoryViewCancel();
  void inputAccessoryViewEnsure();
  void requestWorkTaskData();
  void toSectionSelectedVC();
  void configDraftInfo();

  // Table.
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<std::string> titleForHeaderInSection(ui::TableView& tableView, size_t section) override;
  // The abstract's long title, on as many lines as its 80-point header holds; none for the others,
  // whose one-line titles the table shows itself.
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void updatedText(ui::TableView& tableView, const std::string& text, const ui::IndexPath& indexPath) override;
  void initTextAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  VQActivityIssueModelBase& model() override { return issueModel; }
  size_t timeSection() const override { return kTimeRow; }
  size_t tagSection() const override { return kTagRow; }
  size_t imageSection() const override { return kImageRow; }
  size_t videoSection() const override { return kVideoRow; }
  size_t contentSection() const override { return kContentRow; }
  size_t sectionCount() const override { return kSectionCount; }
  base::Value publishParameters() override;
  base::Value draftParameters() override;
  const char* publishPath() const override { return "Publish/UnitActPublish"; }
  const char* publishEvent() const override { return "Statistics_Information_Department_PublishActivity"; }
  const char* draftEvent() const override { return "Statistics_Information_Department_SaveDrafts"; }
  const char* draftType() const override { return "2"; }
  bool leavesWhenUploadCancelled() const override { return true; }
  unsigned uploadMaskType() const override;
  void reloadImageGrid() override;
  void applyDraft(const base::Value& data) override;

 private:
  std::shared_ptr<ui::View> makeTimeBar();
  // Whether any group of a task tree has tasks.
  static bool hasTasks(const base::Value& groups);
  void openFlatPicker(bool committee);
  base::Value wireParameters();

  std::shared_ptr<ui::View> timeBar_;
};

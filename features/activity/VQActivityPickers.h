#pragma once
// The small choice screens of the activity forms. Each is a list with "完成" on the right of the
// navigation bar that hands the choice back through `callback` and pops; the back button hands back
// nothing. Items travel as the dictionaries the server sent (or the models written as such), and an
// item is chosen when an equal dictionary is: the same keys with equal values, in any order.
//   - one of a flat list, ticked by "id": the branch form's types, the department form's committees
//     and forms;
//   - any of a list with "全部" on top: the branch form's groups and members;
//   - at most one task of a grouped list: the department form's key work tasks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

class VQActivityPickerViewController : public VQBaseViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate {
 public:
  static constexpr const char* kFinish = "完成";

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  std::shared_ptr<ui::TableView> tableView() const { return tableView_; }

 protected:
  // "完成" on the navigation bar.
  virtual void finishButtonClick() = 0;
  std::shared_ptr<ui::TableViewCell> plainCell(ui::TableView& tableView, const std::string& text, bool ticked);
  void popSelf();

 private:
  std::shared_ptr<ui::TableView> tableView_;
};

// One entry of a flat list of {"id", "name"}; with no choice yet the first entry is chosen.
class VQFlatChoiceViewController : public VQActivityPickerViewController {
 public:
  base::Value dataArray = base::Value::array();
  std::optional<base::Value> currentType;
  std::function<void(const std::optional<base::Value>&)> callback;

  void viewDidLoad() override;

 protected:
  void finishButtonClick() override;
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
};

class VQReleaseActivityTypesViewController : public VQFlatChoiceViewController {
 public:
  static constexpr const char* kStoryboard = "PartyActivityIssue";
  static constexpr const char* kIdentifier = "VQReleaseActivityTypesViewController";
};

class VQDepartmentActivityTypesViewController : public VQFlatChoiceViewController {
 public:
  static constexpr const char* kStoryboard = "VQPartyDepartmentActivityIssue";
  static constexpr const char* kIdentifier = "VQDepartmentActivityTypesViewController";
};

// Any number of groups (type 1) or members (type 0), both listed by "name", under "全部". Opened with
// nothing chosen, it starts with everything chosen.
class VQReleaseMembersViewController : public VQActivityPickerViewController {
 public:
  static constexpr const char* kStoryboard = "PartyActivityIssue";
  static constexpr const char* kIdentifier = "VQReleaseMembersViewController";
  static constexpr const char* kAll = "全部";

  int type = 0;
  std::vector<base::Value> dataArray;
  std::vector<base::Value> selectedMembers;
  std::function<void(const std::vector<base::Value>&)> callback;

  bool isAllChosen() const;

  void viewDidLoad() override;

 protected:
  void finishButtonClick() override;
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
};

// At most one task of groups {"name", "children": [task {"id", "name"}]}; a tap on the chosen task
// clears the choice.
class VQSectionSelectedViewController : public VQActivityPickerViewController {
 public:
  static constexpr const char* kStoryboard = "PartyActivityIssue";
  static constexpr const char* kIdentifier = "VQSectionSelectedViewController";

  base::Value dataArray = base::Value::array();
  std::vector<base::Value> selectedMembers;
  std::function<void(const std::vector<base::Value>&)> callback;

 protected:
  void finishButtonClick() override;
  size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::optional<std::string> titleForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  const base::Value* task(const ui::IndexPath& indexPath) const;
};

void registerActivityPickers();

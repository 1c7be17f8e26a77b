/*
 * Runs the "我的关注" list. Each page appends branches and remeasures them, and elementIndex maps the
 * two sections onto the single dataArray_. A tap pushes the branch home page with a follow report.
 * openedBranchID_ and isSubcribe_ carry the opened branch and its last reported state from the tap
 * to viewDidAppear, which removes that branch's row once the report says it is no longer followed.
 */
#include "features/personal/VQMySubscribeViewController.h"

#include <algorithm>

#include "core/ui/VQBranchHomeProperties.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQSegues.h"
#include "features/personal/VQMySubscribeTableViewCell.h"
#include "platform/ui/DequeueCell.h"

void VQMySubscribeViewController::viewDidLoad() {
  setTitle("我的关注");
  VQMyPagedListViewController::viewDidLoad();
}

void VQMySubscribeViewController::prepareTable(ui::TableView& table) {
  table.registerCellClass<VQMySubscribeTableViewCell>(VQMySubscribeTableViewCell::kIdentifier);
}

size_t VQMySubscribeViewController::appendPage(const base::Value& data) {
  auto page = base::modelsFromArray<VQMySubscribeModel>(data);
  dataArray_.insert(dataArray_.end(), page.begin(), page.end());
  // Every record is remeasured, those of earlier pages too, not only the new ones.
  for (auto& record : dataArray_) VQMySubscribeTableViewCell::configData(record);
  return page.size();
}

std::string VQMySubscribeViewController::lastRowID() const {
  // The cursor is "0" before any row, the last branch's id after.
  return dataArray_.empty() ? "0" : dataArray_.back().sId.value_or("");
}

size_t VQMySubscribeViewController::numberOfRowsInSection(ui::TableView&, size_t section) {
  if (dataArray_.empty()) return 0;
  // Four branches give one row in section 0 and three in section 1; with none, both sections are
  // empty.
  return section == 0 ? 1 : dataArray_.size() - 1;
}

std::shared_ptr<ui::TableViewCell> VQMySubscribeViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQMySubscribeTableViewCell>(
      tableView, VQMySubscribeTableViewCell::kIdentifier, indexPath);
  const size_t element = elementIndex(indexPath);
  // Answers a plain cell when dequeuing fails or the row is beyond the data.
  if (!cell || element >= dataArray_.size()) return std::make_shared<ui::TableViewCell>();
  VQCommon::configLineCellUI(*cell, dataArray_[element].cellHeight);
  cell->refreshView(dataArray_[element]);
  return cell;
}

std::optional<double> VQMySubscribeViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                          const ui::IndexPath& indexPath) {
  const size_t element = elementIndex(indexPath);
  // Rows beyond the data get height 0.
  return element < dataArray_.size() ? dataArray_[element].cellHeight : 0;
}

void VQMySubscribeViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const size_t element = elementIndex(indexPath);
  if (element >= dataArray_.size()) return;
  const std::string branchID = dataArray_[element].sId.value_or("");
  openedBranchID_ = branchID;
  // Followed until a report says otherwise, so coming back without a report keeps the row.
  isSubcribe_ = true;
  using Self = VQMySubscribeViewController;
  // The home page's report sets the flag, and only for the branch opened last: a late report of a
  // branch opened before never marks another one. The row goes when the list appears again.
  auto report = guarded<Self>([branchID](Self& self, bool subscribed) {
    if (self.openedBranchID_ == branchID) self.isSubcribe_ = subscribed;
  });
  VQSegues::vq_showBranchHomeViewControllerWithSegue(
      sharedThis<Self>(), VQSegues::kSeguePush,
      [branchID, report](const std::shared_ptr<ui::ViewController>& screen) {
        auto home = std::dynamic_pointer_cast<VQBranchHomeProperties>(screen);
        if (!home) return false;
        home->branchID = branchID;
        home->branchSubscribeStatus = report;
        return true;
      },
      true);
}

void VQMySubscribeViewController::viewDidAppear(bool animated) {
  VQMyPagedListViewController::viewDidAppear(animated);
  // A kept follow leaves the id set, so a later unfollow report for it removes the row at the next
  // appearance.
  if (!openedBranchID_ || isSubcribe_) return;
  // Clearing the id makes the removal run once per opened branch.
  const std::string gone = *std::exchange(openedBranchID_, std::nullopt);
  isSubcribe_ = true;
  dropBranch(gone);
}

void VQMySubscribeViewController::dropBranch(const std::string& branchID) {
  const auto row = std::ranges::find_if(dataArray_, [&](const VQMySubscribeModel& row) { return row.sId.value_or("") == branchID; });
  // After the erase and reload, the next branch, if any, moves to section 0, since the sections
  // are derived from dataArray_.
  if (row != dataArray_.end()) dataArray_.erase(row);
  tableView()->reloadData();
}

/*
 * Implements the behaviour the three study category lists share, and the rows and detail screens
 * of each. The base class builds every page request from the user's token, the category's type and
 * its "ca" path. It shows a refusal's "msg" and passes a row tap to the subclass's openRow. Each
 * subclass turns a page of the reply into its own row vector, fills its cells and builds the
 * screen a row opens. The materials list also takes back the minutes read on its detail page. A
 * callback adds them only while the same item still sits at that row.
 */
#include "features/study/VQStudyListViewController.h"

#include <algorithm>
#include <limits>

#include "core/login/VQUserHelper.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/study/VQStudyDataDetailViewController.h"
#include "features/study/VQStudyListCells.h"
#include "features/study/VQStudyWebPageViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshHeaderView.h"

void VQStudyListViewController::viewDidLoad() {
  VQPagedListViewController::viewDidLoad();
  tableView()->setBackgroundColor(VQColor::backgroundColor());
  // Starting the refresh header here is what loads the first page as soon as the view exists,
  // before the user pulls.
  refreshHeader()->beginRefreshing();
}

void VQStudyListViewController::prepareTable(ui::TableView& table) {
  registerCells(table);
  auto header = std::make_shared<ui::View>();
  // A zero-height header as wide as the screen, in the list's background colour.
  header->setFrame({0, 0, ui::Screen::main().bounds().width(), 0});
  header->setBackgroundColor(VQColor::backgroundColor());
  table.setTableHeaderView(header);
}

void VQStudyListViewController::addToken(base::Value& parameters) const {
  // A logged-out user has no token, so the request then carries no "token" key at all.
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
}

bool VQStudyListViewController::addParameters(base::Value& parameters) const {
  // A category without a type still sends "type_id", empty. This method always returns true.
  parameters["type_id"] = model.type.value_or("");
  return true;
}

void VQStudyListViewController::sayRefusal(const base::Value& reply) {
  VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
}

void VQStudyListViewController::showEmpty() {
  if (auto placeholder = emptyDataView()) {
    placeholder->singleTapRecognizerBlock = nullptr;
    placeholder->showEmptyData();
  }
}

void VQStudyListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // openRow indexes listArray_ without a check, so this bound is its precondition. A tap on a row
  // a refresh has just removed opens nothing.
  if (indexPath.row < rowCount()) openRow(indexPath.row);
}

// Materials and study-office items.

void VQStudyDataListViewController::registerCells(ui::TableView& tableView) {
  tableView.registerCellClass<VQStudyDataListTableViewCell>(VQStudyDataListTableViewCell::kReuseIdentifier);
}

size_t VQStudyDataListViewController::appendPage(const base::Value& data) {
  // The returned count is this page's row count (20 for a full page). Rows are appended, so
  // earlier pages stay in place.
  auto rows = base::modelsFromArray<VQStudyDataCellModel>(data);
  listArray_.insert(listArray_.end(), rows.begin(), rows.end());
  return rows.size();
}

std::shared_ptr<ui::TableViewCell> VQStudyDataListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                        const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQStudyDataListTableViewCell>(
      tableView, VQStudyDataListTableViewCell::kReuseIdentifier, indexPath);
  // If no cell of the registered class comes back, a plain empty cell is returned so the table
  // still gets one.
  if (!cell) return std::make_shared<ui::TableViewCell>();
  if (indexPath.row < listArray_.size()) cell->configureCellWithModel(listArray_[indexPath.row]);
  // The same cell styling as the video list, with the same argument 15.
  VQCommon::configCenterLineCellUI(*cell, 15);
  return cell;
}

void VQStudyDataListViewController::addStudyMinutes(long minutes, size_t row) {
  // Rows that are out of range and non-positive minutes change nothing.
  if (row >= listArray_.size() || minutes <= 0) return;
  VQStudyDataCellModel& model = listArray_[row];
  // The whole minutes of the old time ("58.5" is 58), not the rounded-up minutes the row shows.
  constexpr int64_t kMost = std::numeric_limits<int>::max();
  const int64_t before = std::clamp<int64_t>(base::parseInt(model.studyTime.value_or("")), -kMost, kMost);
  // Both terms are at most INT_MAX, so the int64 sum cannot overflow before the cap. For example,
  // 2147483600 + 100 is stored as 2147483647. For an ordinary case, "58.5" plus 3 minutes is
  // stored as "61".
  const int64_t total = std::min<int64_t>(before + std::min<int64_t>(minutes, kMost), kMost);
  model.studyTime = std::to_string(total);
  // Only this row is reloaded, with a fade, so the new study time shows without reloading the rest
  // of the list.
  tableView()->reloadRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::Fade);
}

void VQStudyDataListViewController::openRow(size_t row) {
  auto detail = ui::Storyboard::instantiateAs<VQStudyDataDetailViewController>(
      VQStudyDataDetailViewController::kStoryboard, VQStudyDataDetailViewController::kIdentifier);
  // If the storyboard does not yield the expected type, nothing opens.
  if (!detail) return;
  const VQStudyDataCellModel& model = listArray_[row];
  detail->dataID = model.dataID.value_or("");
  detail->ca = model.ca.value_or("");
  // The page reports back with this index, and the callback checks it again against the current
  // rows.
  detail->cellIndex = static_cast<long>(row);
  // The row may have gone (a refresh) by the time the page reports; it then takes nothing.
  const std::optional<std::string> dataID = model.dataID;
  // The item's id is captured by value, not as a reference into listArray_, because a refresh may
  // clear or regrow the vector before the page reports.
  detail->submitTimeBlock = guarded<VQStudyDataListViewController>(
      [dataID](VQStudyDataListViewController& self, long minutes, long index) {
        if (index < 0 || static_cast<size_t>(index) >= self.listArray_.size()) return;
        // The same index can hold another item after a refresh. For example, row 3 was id "a" and
        // is now "b": the report is ignored.
        if (self.listArray_[static_cast<size_t>(index)].dataID != dataID) return;
        self.addStudyMinutes(minutes, static_cast<size_t>(index));
      });
  // Outside a navigation controller the detail screen is built but never shown.
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void VQStudyOfficeListViewController::openRow(size_t row) {
  auto detail = ui::Storyboard::instantiateAs<VQStudyOfficeDetailViewController>(
      VQStudyOfficeDetailViewController::kStoryboard, VQStudyOfficeDetailViewController::kIdentifier);
  if (!detail) return;
  // Study-office rows get no time callback, so their study time is never updated from the page.
  detail->dataID = listArray_[row].dataID.value_or("");
  detail->ca = listArray_[row].ca.value_or("");
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// Videos.

void VQStudyVideoListViewController::registerCells(ui::TableView& tableView) {
  tableView.registerCellClass<VQStudyVideoListTableViewCell>(VQStudyVideoListTableViewCell::kReuseIdentifier);
}

size_t VQStudyVideoListViewController::appendPage(const base::Value& data) {
  auto rows = base::modelsFromArray<VQStudyVideoCellModel>(data);
  listArray_.insert(listArray_.end(), rows.begin(), rows.end());
  return rows.size();
}

std::shared_ptr<ui::TableViewCell> VQStudyVideoListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQStudyVideoListTableViewCell>(
      tableView, VQStudyVideoListTableViewCell::kReuseIdentifier, indexPath);
  if (!cell) return std::make_shared<ui::TableViewCell>();
  if (indexPath.row < listArray_.size()) cell->configureCellWithModel(listArray_[indexPath.row]);
  VQCommon::configCenterLineCellUI(*cell, 15);
  return cell;
}

void VQStudyVideoListViewController::openRow(size_t row) {
  auto detail = ui::Storyboard::instantiateAs<VQStudyVideoDetailViewController>(
      VQStudyVideoDetailViewController::kStoryboard, VQStudyVideoDetailViewController::kIdentifier);
  if (!detail) return;
  // Video rows pass their "id" as newsID, not dataID.
  detail->newsID = listArray_[row].newsID.value_or("");
  detail->ca = listArray_[row].ca.value_or("");
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

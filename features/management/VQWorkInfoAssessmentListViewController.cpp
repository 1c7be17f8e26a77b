/*
 * Feeds one approval channel's pending posts into a paged table. The base paging controller asks
 * for requestPath with the token and the channel's "type", hands each reply to appendPage, and
 * pages on with lastRowID. The rows live only in dataArray_, which every table callback reads. A
 * tap on a titled row pushes the approval detail, whose result block starts this list's refresh
 * again.
 */
#include "features/management/VQWorkInfoAssessmentListViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/ui/VQCommon.h"
#include "core/ui/theme/VQColor.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "features/management/VQWorkInfoAssessmentDetailViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshHeaderView.h"

using List = VQWorkInfoAssessmentListViewController;

// Rows are cleared before the base sets its table up, and the refresh header is started only
// afterwards, so the first request begins from an empty list.
void List::viewDidLoad() {
  dataArray_.clear();
  VQPagedListViewController::viewDidLoad();
  refreshHeader()->beginRefreshing();
}

void List::viewDidLayoutSubviews() {
  VQPagedListViewController::viewDidLayoutSubviews();
  // The table is kept to the view's full bounds after every layout pass.
  tableView()->setFrame(view()->bounds());
}

void List::prepareTable(ui::TableView& table) {
  table.setBackgroundColor(VQColor::backgroundColor());
  // The cell's nib is registered first, then added to this table under the same name as both nib
  // and reuse identifier; cellForRowAtIndexPath dequeues by that name.
  VQNewsListTableViewCell::registerNib();
  table.registerNib(VQNewsListTableViewCell::kNibName, VQNewsListTableViewCell::kNibName);
}

void List::addToken(base::Value& parameters) const {
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
}

bool List::addParameters(base::Value& parameters) const {
  // Sent as text, and empty when the channel has no type. The return is true on every call.
  parameters["type"] = channelModel.type.value_or("");
  return true;
}

size_t List::appendPage(const base::Value& data) {
  // Returns how many rows this page added, counted from the models parsed out of the reply's
  // array.
  const auto models = base::modelsFromArray<VQNewsCellModel>(data);
  dataArray_.insert(dataArray_.end(), models.begin(), models.end());
  return models.size();
}

// An empty list answers "0". Otherwise it answers the last row's id, or an empty string when that
// row has none.
std::string List::lastRowID() const { return dataArray_.empty() ? "0" : dataArray_.back().newsID.value_or(""); }

void List::showRefusal(const base::Value&) { showFailedToLoad(); }

size_t List::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray_.size(); }

std::shared_ptr<ui::TableViewCell> List::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQNewsListTableViewCell>(table, VQNewsListTableViewCell::kNibName, indexPath);
  // A failed dequeue still returns a plain cell, so the table always gets one.
  if (!cell) return std::make_shared<ui::TableViewCell>();
  VQCommon::configCenterLineCellUI(*cell, 15);
  // A row index past the data leaves the dequeued cell styled but unfilled.
  if (indexPath.row < dataArray_.size()) cell->configureCellWithModel(dataArray_[indexPath.row]);
  return cell;
}

std::optional<double> List::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VQNewsListTableViewCell::cellHeight();
}

std::shared_ptr<ui::View> List::viewForHeaderInSection(ui::TableView&, size_t) { return std::make_shared<ui::View>(); }

std::shared_ptr<ui::View> List::viewForFooterInSection(ui::TableView&, size_t) { return std::make_shared<ui::View>(); }

void List::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // A tap outside the rows, or on a row whose title is missing or empty, only deselects.
  if (indexPath.row >= dataArray_.size()) return;
  const VQNewsCellModel& row = dataArray_[indexPath.row];
  if (row.title.value_or("").empty()) return;
  auto detail = ui::Storyboard::instantiateAs<VQWorkInfoAssessmentDetailViewController>(
      VQWorkInfoAssessmentDetailViewController::kStoryboard, VQWorkInfoAssessmentDetailViewController::kIdentifier);
  if (!detail) return;
  detail->workId = row.newsID.value_or("");
  // The channel's type is parsed as a number; a missing type reads as "0".
  detail->type = base::parseInt(channelModel.type.value_or("0"));
  // After a pass or rejection in the detail, this list's refresh header starts again.
  detail->operationResultBlock = guarded<List>([](List& list) { list.refreshHeader()->beginRefreshing(); });
  // Outside a navigation controller the detail is made but never shown.
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

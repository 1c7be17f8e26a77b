/*
 * Loads the user's points data once and feeds it to a single-section table. requestData posts the
 * token to kPath. On a reply with code 200, the data is mapped into the model, each task is
 * pre-measured by the cell's configData, and then the table header is rebuilt and the table
 * reloaded. Any other code, or a network error, shows the failure view, whose tap calls
 * requestData again. Every data source method reads dataModel and falls back to blank views, zero
 * rows or fixed heights when it is absent.
 */
#include "features/management/VQIntegralManagementViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCommon.h"
#include "core/ui/theme/VQColor.h"
#include "features/management/VQIntegralManagementTableHeaderView.h"
#include "features/management/VQIntegralManagementTableViewCell.h"
#include "features/management/VQIntegralManagementViewCellHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"

using Screen = VQIntegralManagementViewController;

void Screen::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("积分管理");
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  VQIntegralManagementTableViewCell::registerNib();
  // The cell's nib factory is registered first so that the table can build cells under that name.
  tableView_->registerNib(VQIntegralManagementTableViewCell::kNibName, VQIntegralManagementTableViewCell::kNibName);
  auto self = sharedThis<Screen>();
  // The table receives only weak references to the screen as its data source and delegate.
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(tableView_);
  // Keeps the placeholder above the table that was just added.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());
  requestData();
}

void Screen::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

void Screen::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  // Invalidates the header's timer when the screen leaves view.
  if (headerView_) headerView_->invalidateTimer();
}

void Screen::requestData() {
  showActivityIndicatorViewInView();
  base::Value parameters = base::Value::object();
  // A missing token is sent as an empty string.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  VQNetworking::sharedInstance().POST(
      kPath, parameters,
      guarded<Screen>([](Screen& screen, const VQNetworking::Task&, const base::Value& reply) { screen.handleReply(reply); }),
      guarded<Screen>([](Screen& screen, const VQNetworking::Task&, const base::Error&) { screen.showFailure(); }));
}

void Screen::handleReply(const base::Value& reply) {
  // This path leaves dataModel as it was, so a failed retry keeps the earlier rows on screen.
  if (base::intValue(reply, "code") != 200) {
    showFailure();
    return;
  }
  hideActivityIndicatorViewInView();
  VQIntegralManagementViewModel model;
  const base::Value* data = base::member(reply, "data");
  // "data" that is no record leaves the screen without data, as after no load at all.
  if (data && data->is_object() && base::mapModel(model, *data)) {
    // Sizes are computed once here, so cellForRowAtIndexPath and heightForRowAtIndexPath only read
    // the stored values.
    for (auto& task : model.taskArray) VQIntegralManagementTableViewCell::configData(task);
    dataModel = std::move(model);
  } else {
    dataModel.reset();
  }
  if (emptyDataView()) emptyDataView()->hide();
  // The header is rebuilt for each successful reply.
  creatTableHeaderView();
  tableView_->reloadData();
}

void Screen::showFailure() {
  hideActivityIndicatorViewInView();
  if (auto placeholder = emptyDataView()) {
    placeholder->singleTapRecognizerBlock = bind(&Screen::requestData);
    placeholder->showFailedToLoad();
  }
}

void Screen::creatTableHeaderView() {
  // Invalidates the timer of the header being replaced before that header is dropped.
  if (headerView_) headerView_->invalidateTimer();
  headerView_ = VQIntegralManagementTableHeaderView::getInstance();
  headerView_->setFrame({0, 0, ui::Screen::main().bounds().width(), 140});
  headerView_->setDataModel(dataModel);
  headerView_->configHeader();
  tableView_->setTableHeaderView(headerView_);
}

size_t Screen::numberOfRowsInSection(ui::TableView&, size_t) { return dataModel ? dataModel->taskArray.size() : 0; }

std::shared_ptr<ui::TableViewCell> Screen::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQIntegralManagementTableViewCell>(
      table, VQIntegralManagementTableViewCell::kNibName, indexPath);
  // A failed dequeue, missing data or a row past the task list yields a blank cell instead of
  // indexing the array.
  if (!cell || !dataModel || indexPath.row >= dataModel->taskArray.size()) return std::make_shared<ui::TableViewCell>();
  const auto& task = dataModel->taskArray[indexPath.row];
  cell->refreshView(task);
  VQCommon::configLineCellUI(*cell, task.cellHeight);
  return cell;
}

std::optional<double> Screen::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Same guard as in cellForRowAtIndexPath; such a row gets height 0.
  if (!dataModel || indexPath.row >= dataModel->taskArray.size()) return 0;
  return dataModel->taskArray[indexPath.row].cellHeight;
}

std::optional<double> Screen::heightForHeaderInSection(ui::TableView&, size_t) {
  // The value 30 matches the height of an empty sentence.
  if (!dataModel) return 30;
  return VQIntegralManagementViewCellHeader::getHeaderHeightWithLimitNum(
      dataModel->maxAvailableIntegral, dataModel->currentAvailableIntegral, dataModel->words);
}

std::shared_ptr<ui::View> Screen::viewForHeaderInSection(ui::TableView&, size_t) {
  if (!dataModel) return std::make_shared<ui::View>();
  auto header = VQIntegralManagementViewCellHeader::getInstance();
  header->configHeaderWithLimitNum(dataModel->maxAvailableIntegral, dataModel->currentAvailableIntegral,
                                   dataModel->words);
  return header;
}

std::shared_ptr<ui::View> Screen::viewForFooterInSection(ui::TableView&, size_t) { return std::make_shared<ui::View>(); }

void Screen::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  // Rows only flash their selection; tapping a row opens nothing.
  table.deselectRowAtIndexPath(indexPath, true);
}

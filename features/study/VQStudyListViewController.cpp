#include "features/study/VQStudyListViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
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
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

void VQStudyListViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  pageIndex_ = 1;
  clearRows();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  registerCells(*tableView_);
  auto header = std::make_shared<ui::View>();
  header->setFrame({0, 0, ui::Screen::main().bounds().width(), 0});
  header->setBackgroundColor(VQColor::backgroundColor());
  tableView_->setTableHeaderView(header);
  auto me = sharedThis<VQStudyListViewController>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());

  refreshHeader_ = VQRefreshHeaderView::headerWithRefreshingBlock(bind(&VQStudyListViewController::refresh));
  ui::RefreshHeader::install(*tableView_, refreshHeader_);
  refreshFooter_ = VQRefreshFooterView::footerWithRefreshingBlock(bind(&VQStudyListViewController::loadMore));
  ui::RefreshFooter::install(*tableView_, refreshFooter_);
  refreshHeader_->beginRefreshing();
}

void VQStudyListViewController::refresh() {
  // Pages still on their way belong to the list being replaced.
  dropPendingReplies();
  pageIndex_ = 1;
  refreshFooter_->resetNoMoreData();
  requestList();
}

void VQStudyListViewController::loadMore() {
  refreshFooter_->setLabelByState(VQRefreshFooterView::kLabelMore);
  requestList();
}

void VQStudyListViewController::requestList() {
  const int page = pageIndex_;
  base::Value parameters = base::Value::object();
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  parameters["type_id"] = model.type.value_or("");
  parameters["page_index"] = page;
  parameters["page_size"] = kPageSize;
  using Self = VQStudyListViewController;
  VQNetworking::sharedInstance().POST(
      model.ca.value_or(""), parameters,
      whileCurrent<Self>(
          [page](Self& self, const VQNetworking::Task&, const base::Value& reply) { self.handleReply(page, reply); }),
      whileCurrent<Self>(
          [](Self& self, const VQNetworking::Task&, const base::Error& error) { self.handleFailure(error); }));
}

void VQStudyListViewController::handleReply(int requestedPage, const base::Value& reply) {
  if (requestedPage == 1) {
    clearRows();
    tableView_->reloadData();
    refreshHeader_->endRefreshing();
  }
  if (base::intValue(reply, "code") != 200) {
    refreshHeader_->endRefreshing();
    refreshFooter_->endRefreshing();
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  refreshFooter_->endRefreshing();
  const base::Value* data = base::member(reply, "data");
  const size_t received = data ? appendRows(*data) : 0;
  tableView_->reloadData();
  if (received < static_cast<size_t>(kPageSize)) {
    if (rowCount() > 0) {
      if (emptyDataView()) emptyDataView()->hide();
      refreshFooter_->endRefreshingWithNoMoreData();
    } else if (auto placeholder = emptyDataView()) {
      placeholder->singleTapRecognizerBlock = nullptr;
      placeholder->showEmptyData();
    }
    return;
  }
  pageIndex_ = requestedPage + 1;
  if (emptyDataView()) emptyDataView()->hide();
}

void VQStudyListViewController::handleFailure(const base::Error& error) {
  if (rowCount() > 0) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    refreshHeader_->endRefreshing();
    refreshFooter_->endRefreshing();
    refreshFooter_->setLabelByState(VQRefreshFooterView::kLabelRetry);
    return;
  }
  if (auto placeholder = emptyDataView()) {
    placeholder->singleTapRecognizerBlock = bind(&VQStudyListViewController::requestList);
    placeholder->showFailedToLoad();
  }
}

void VQStudyListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row < rowCount()) openRow(indexPath.row);
}

// Materials and study-office items.

void VQStudyDataListViewController::registerCells(ui::TableView& tableView) {
  tableView.registerCellClass<VQStudyDataListTableViewCell>(VQStudyDataListTableViewCell::kReuseIdentifier);
}

size_t VQStudyDataListViewController::appendRows(const base::Value& data) {
  auto rows = base::modelsFromArray<VQStudyDataCellModel>(data);
  listArray_.insert(listArray_.end(), rows.begin(), rows.end());
  return rows.size();
}

std::shared_ptr<ui::TableViewCell> VQStudyDataListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                        const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<VQStudyDataListTableViewCell>(
      tableView.dequeueReusableCell(VQStudyDataListTableViewCell::kReuseIdentifier, indexPath));
  if (!cell) return std::make_shared<ui::TableViewCell>();
  if (indexPath.row < listArray_.size()) cell->configureCellWithModel(listArray_[indexPath.row]);
  VQCommon::configCenterLineCellUI(*cell, 15);
  return cell;
}

void VQStudyDataListViewController::addStudyMinutes(long minutes, size_t row) {
  if (row >= listArray_.size() || minutes <= 0) return;
  VQStudyDataCellModel& model = listArray_[row];
  const long total = VQStudyDataListTableViewCell::minutesOf(model.studyTime.value_or("")) + minutes;
  model.studyTime = std::to_string(total);
  tableView()->reloadRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::Fade);
}

void VQStudyDataListViewController::openRow(size_t row) {
  auto detail = ui::Storyboard::instantiateAs<VQStudyDataDetailViewController>(
      VQStudyDataDetailViewController::kStoryboard, VQStudyDataDetailViewController::kIdentifier);
  if (!detail) return;
  const VQStudyDataCellModel& model = listArray_[row];
  detail->dataID = model.dataID.value_or("");
  detail->ca = model.ca.value_or("");
  detail->cellIndex = static_cast<long>(row);
  // The row may have gone (a refresh) by the time the page reports; it then takes nothing.
  const std::optional<std::string> dataID = model.dataID;
  detail->submitTimeBlock = guarded<VQStudyDataListViewController>(
      [dataID](VQStudyDataListViewController& self, long minutes, long index) {
        if (index < 0 || static_cast<size_t>(index) >= self.listArray_.size()) return;
        if (self.listArray_[static_cast<size_t>(index)].dataID != dataID) return;
        self.addStudyMinutes(minutes, static_cast<size_t>(index));
      });
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void VQStudyOfficeListViewController::openRow(size_t row) {
  auto detail = ui::Storyboard::instantiateAs<VQStudyOfficeDetailViewController>(
      VQStudyOfficeDetailViewController::kStoryboard, VQStudyOfficeDetailViewController::kIdentifier);
  if (!detail) return;
  detail->dataID = listArray_[row].dataID.value_or("");
  detail->ca = listArray_[row].ca.value_or("");
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// Videos.

void VQStudyVideoListViewController::registerCells(ui::TableView& tableView) {
  tableView.registerCellClass<VQStudyVideoListTableViewCell>(VQStudyVideoListTableViewCell::kReuseIdentifier);
}

size_t VQStudyVideoListViewController::appendRows(const base::Value& data) {
  auto rows = base::modelsFromArray<VQStudyVideoCellModel>(data);
  listArray_.insert(listArray_.end(), rows.begin(), rows.end());
  return rows.size();
}

std::shared_ptr<ui::TableViewCell> VQStudyVideoListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<VQStudyVideoListTableViewCell>(
      tableView.dequeueReusableCell(VQStudyVideoListTableViewCell::kReuseIdentifier, indexPath));
  if (!cell) return std::make_shared<ui::TableViewCell>();
  if (indexPath.row < listArray_.size()) cell->configureCellWithModel(listArray_[indexPath.row]);
  VQCommon::configCenterLineCellUI(*cell, 15);
  return cell;
}

void VQStudyVideoListViewController::openRow(size_t row) {
  auto detail = ui::Storyboard::instantiateAs<VQStudyVideoDetailViewController>(
      VQStudyVideoDetailViewController::kStoryboard, VQStudyVideoDetailViewController::kIdentifier);
  if (!detail) return;
  detail->newsID = listArray_[row].newsID.value_or("");
  detail->ca = listArray_[row].ca.value_or("");
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

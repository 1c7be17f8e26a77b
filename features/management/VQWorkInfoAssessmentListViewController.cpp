#include "features/management/VQWorkInfoAssessmentListViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/information/VQNewsCellModel.h"
#include "features/information/VQNewsListTableViewCell.h"
#include "features/management/VQWorkInfoAssessmentDetailViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

using List = VQWorkInfoAssessmentListViewController;

void List::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  lastID_ = "0";
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  VQNewsListTableViewCell::registerNib();
  tableView_->registerNib(VQNewsListTableViewCell::kNibName, VQNewsListTableViewCell::kNibName);
  auto self = sharedThis<List>();
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(tableView_);
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());

  refreshHeader_ = VQRefreshHeaderView::headerWithRefreshingBlock(bind(&List::refresh));
  ui::RefreshHeader::install(*tableView_, refreshHeader_);
  refreshFooter_ = VQRefreshFooterView::footerWithRefreshingBlock(bind(&List::loadMore));
  ui::RefreshFooter::install(*tableView_, refreshFooter_);
  refreshHeader_->beginRefreshing();
}

void List::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

void List::refresh() {
  dropPendingReplies();
  lastID_ = "0";
  refreshFooter_->resetNoMoreData();
  requestList();
}

void List::loadMore() {
  refreshFooter_->setLabelByState(VQRefreshFooterView::kLabelMore);
  requestList();
}

void List::requestList() {
  const std::string requested = lastID_;
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["last_id"] = requested;
  parameters["page_size"] = kPageSize;
  parameters["type"] = channelModel.type.value_or("");
  VQNetworking::sharedInstance().POST(
      channelModel.ca.value_or(""), parameters,
      whileCurrent<List>([requested](List& list, const VQNetworking::Task&, const base::Value& reply) {
        list.handleReply(requested, reply);
      }),
      whileCurrent<List>([](List& list, const VQNetworking::Task&, const base::Error& error) { list.handleFailure(error); }));
}

void List::handleReply(const std::string& requestedLastID, const base::Value& reply) {
  if (requestedLastID == "0") {
    // A first page starts the list over, whatever the server answered.
    dataArray_.clear();
    tableView_->reloadData();
    refreshHeader_->endRefreshing();
  }
  if (base::intValue(reply, "code") != 200) {
    refreshHeader_->endRefreshing();
    refreshFooter_->endRefreshing();
    if (auto placeholder = emptyDataView()) {
      placeholder->singleTapRecognizerBlock = bind(&List::requestList);
      placeholder->showFailedToLoad();
    }
    return;
  }
  refreshFooter_->endRefreshing();
  const base::Value* data = base::member(reply, "data");
  const auto models = data ? base::modelsFromArray<VQNewsCellModel>(*data) : std::vector<VQNewsCellModel>{};
  for (const auto& model : models) dataArray_.push_back(VQNewsCellRealm::withJSONModel(model));
  tableView_->reloadData();
  if (models.size() < static_cast<size_t>(kPageSize)) {
    if (!dataArray_.empty()) {
      if (emptyDataView()) emptyDataView()->hide();
      refreshFooter_->endRefreshingWithNoMoreData();
    } else if (emptyDataView()) {
      emptyDataView()->showEmptyData();
    }
    return;
  }
  if (emptyDataView()) emptyDataView()->hide();
  lastID_ = dataArray_.back().newsID.value_or("");
}

void List::handleFailure(const base::Error& error) {
  refreshHeader_->endRefreshing();
  refreshFooter_->endRefreshing();
  if (!dataArray_.empty()) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    refreshFooter_->setLabelByState(VQRefreshFooterView::kLabelRetry);
    return;
  }
  if (auto placeholder = emptyDataView()) {
    placeholder->singleTapRecognizerBlock = bind(&List::requestList);
    placeholder->showFailedToLoad();
  }
}

size_t List::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray_.size(); }

std::shared_ptr<ui::TableViewCell> List::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<VQNewsListTableViewCell>(
      table.dequeueReusableCell(VQNewsListTableViewCell::kNibName, indexPath));
  if (!cell) return std::make_shared<ui::TableViewCell>();
  VQCommon::configCenterLineCellUI(*cell, 15);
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
  if (indexPath.row >= dataArray_.size()) return;
  const VQNewsCellRealm& row = dataArray_[indexPath.row];
  if (row.title.value_or("").empty()) return;
  auto detail = ui::Storyboard::instantiateAs<VQWorkInfoAssessmentDetailViewController>(
      VQWorkInfoAssessmentDetailViewController::kStoryboard, VQWorkInfoAssessmentDetailViewController::kIdentifier);
  if (!detail) return;
  detail->workId = row.newsID.value_or("");
  detail->type = base::parseInt(channelModel.type.value_or("0"));
  detail->operationResultBlock = guarded<List>([](List& list) { list.refreshHeader_->beginRefreshing(); });
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

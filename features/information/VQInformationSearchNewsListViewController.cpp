#include "features/information/VQInformationSearchNewsListViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/information/VQInformationSearchCellTableViewCell.h"
#include "features/information/VQInformationSearchOpening.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

using List = VQInformationSearchNewsListViewController;

void List::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(model.nextNavigationTitle);
  lastID = "0";
  listArray.clear();
  auto table = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  view()->insertSubview(table, 0);
  tableView = table;
  configureTableView();
  header_->beginRefreshing();
}

void List::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  if (auto table = tableView.lock()) table->setFrame(view()->bounds());
}

void List::configureTableView() {
  auto table = tableView.lock();
  if (!table) return;
  table->setBackgroundColor(VQColor::backgroundColor());
  std::weak_ptr<List> weakSelf = std::static_pointer_cast<List>(shared_from_this());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(weakSelf.lock()));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(weakSelf.lock()));
  table->registerNib(VQInformationSearchCellTableViewCell::kIdentifier, VQInformationSearchCellTableViewCell::kIdentifier);

  header_ = VQRefreshHeaderView::headerWithRefreshingBlock([weakSelf] {
    auto self = weakSelf.lock();
    if (!self) return;
    self->lastID = "0";
    self->footer_->resetNoMoreData();
    self->requestList();
  });
  ui::RefreshHeader::install(*table, header_);
  footer_ = VQRefreshFooterView::footerWithRefreshingBlock([weakSelf] {
    auto self = weakSelf.lock();
    if (!self) return;
    self->footer_->setLabelByState(VQRefreshFooterView::kLabelMore);
    self->requestList();
  });
  ui::RefreshFooter::install(*table, footer_);
}

void List::requestList() {
  base::Value parameters = base::Value::object();
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  parameters["keyword"] = model.keyword;
  parameters["last_id"] = lastID;
  parameters["page_size"] = kPageSize;
  std::weak_ptr<List> weakSelf = std::static_pointer_cast<List>(shared_from_this());
  VQNetworking::sharedInstance().POST(
      model.ca, parameters,
      [weakSelf](const VQNetworking::Task&, const base::Value& reply) {
        if (auto self = weakSelf.lock()) self->handleReply(reply);
      },
      [weakSelf](const VQNetworking::Task&, const base::Error& error) {
        if (auto self = weakSelf.lock()) self->handleFailure(error);
      });
}

void List::reloadTable() {
  if (auto table = tableView.lock()) table->reloadData();
}

void List::handleReply(const base::Value& reply) {
  if (lastID == "0") {
    listArray.clear();
    reloadTable();
    header_->endRefreshing();
  }
  if (base::intValue(reply, "code") != 200) {
    header_->endRefreshing();
    footer_->endRefreshing();
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  footer_->endRefreshing();
  const base::Value* data = base::member(reply, "data");
  auto page = base::modelsFromArray<VQInformationSearchSectionModel>(data ? *data : base::Value::array());
  const size_t received = page.size();
  listArray.insert(listArray.end(), page.begin(), page.end());
  reloadTable();
  if (received < kPageSize) {
    if (!listArray.empty()) {
      reloadTable();
      footer_->endRefreshingWithNoMoreData();
      emptyDataView()->hide();
    } else {
      emptyDataView()->showEmptyData();
    }
  } else {
    lastID = listArray.back().sID;
    emptyDataView()->hide();
    footer_->endRefreshing();
    reloadTable();
  }
}

void List::handleFailure(const base::Error& error) {
  if (!listArray.empty()) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    header_->endRefreshing();
    footer_->endRefreshing();
    footer_->setLabelByState(VQRefreshFooterView::kLabelRetry);
    return;
  }
  // Nothing shown yet: the placeholder covers the list, and a tap on it asks again.
  std::weak_ptr<List> weakSelf = std::static_pointer_cast<List>(shared_from_this());
  emptyDataView()->singleTapRecognizerBlock = [weakSelf] {
    if (auto self = weakSelf.lock()) self->requestList();
  };
  emptyDataView()->showFailedToLoad();
}

void List::toDetailViewWithModel(const VQInformationSearchSectionModel& result) {
  // Results open under the section's title, not their own.
  VQInformationSearchOpening::openResult(shared_from_this(), result, model.nextNavigationTitle);
}

size_t List::numberOfRowsInSection(ui::TableView&, size_t) { return listArray.size(); }

std::shared_ptr<ui::TableViewCell> List::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<VQInformationSearchCellTableViewCell>(
      table.dequeueReusableCell(VQInformationSearchCellTableViewCell::kIdentifier, indexPath));
  cell->configureCellWithModel(listArray.at(indexPath.row), model.keyword);
  return cell;
}

std::optional<double> List::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return VQInformationSearchCellTableViewCell::cellHeightWithModel(listArray.at(indexPath.row));
}

void List::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row < listArray.size()) toDetailViewWithModel(listArray[indexPath.row]);
}

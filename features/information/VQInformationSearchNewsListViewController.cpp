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
#include "platform/ui/DequeueCell.h"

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
  auto self = sharedThis<List>();
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->registerNib(VQInformationSearchCellTableViewCell::kIdentifier, VQInformationSearchCellTableViewCell::kIdentifier);

  header_ = VQRefreshHeaderView::headerWithRefreshingBlock(bind(&List::refresh));
  ui::RefreshHeader::install(*table, header_);
  footer_ = VQRefreshFooterView::footerWithRefreshingBlock(bind(&List::loadMore));
  ui::RefreshFooter::install(*table, footer_);
}

void List::refresh() {
  // Whatever is still on its way belongs to the list being replaced.
  dropPendingReplies();
  lastID = "0";
  footer_->resetNoMoreData();
  requestList();
}

void List::loadMore() {
  footer_->setLabelByState(VQRefreshFooterView::kLabelMore);
  requestList();
}

void List::requestList() {
  // The reply is handled as the answer to the page asked for here, whatever happened since.
  const std::string after = lastID;
  base::Value parameters = base::Value::object();
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  parameters["keyword"] = model.keyword;
  parameters["last_id"] = after;
  parameters["page_size"] = kPageSize;
  VQNetworking::sharedInstance().POST(
      model.ca, parameters,
      whileCurrent<List>([after](List& self, const VQNetworking::Task&, const base::Value& reply) {
        self.handleReply(after == "0", reply);
      }),
      whileCurrent<List>(
          [](List& self, const VQNetworking::Task&, const base::Error& error) { self.handleFailure(error); }));
}

void List::reloadTable() {
  if (auto table = tableView.lock()) table->reloadData();
}

void List::handleReply(bool firstPage, const base::Value& reply) {
  if (firstPage) {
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
  emptyDataView()->singleTapRecognizerBlock = bind(&List::requestList);
  emptyDataView()->showFailedToLoad();
}

void List::toDetailViewWithModel(const VQInformationSearchSectionModel& result) {
  // Results open under the section's title, not their own.
  VQInformationSearchOpening::openResult(shared_from_this(), result, model.nextNavigationTitle);
}

size_t List::numberOfRowsInSection(ui::TableView&, size_t) { return listArray.size(); }

std::shared_ptr<ui::TableViewCell> List::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQInformationSearchCellTableViewCell>(
      table, VQInformationSearchCellTableViewCell::kIdentifier, indexPath);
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

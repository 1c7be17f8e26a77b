#include "features/personal/VQMyPagedListViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "platform/ui/Screen.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

bool VQMyPagedListViewController::PageKey::isFirst() const { return lastID == "0" && pageIndex == 1; }

void VQMyPagedListViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  lastID_ = "0";
  pageIndex_ = 1;
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  auto me = sharedThis<VQMyPagedListViewController>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  prepareTable(*tableView_);
  view()->addSubview(tableView_);
  // The placeholder stays above the table.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());

  using Self = VQMyPagedListViewController;
  refreshHeader_ = VQRefreshHeaderView::headerWithRefreshingBlock(bind(&Self::refresh));
  ui::RefreshHeader::install(*tableView_, refreshHeader_);
  refreshFooter_ = VQRefreshFooterView::footerWithRefreshingBlock(bind(&Self::loadMore));
  ui::RefreshFooter::install(*tableView_, refreshFooter_);
  refreshHeader_->beginRefreshing();
}

void VQMyPagedListViewController::refresh() {
  // Whatever is still on its way answers for the list being replaced.
  dropPendingReplies();
  lastID_ = "0";
  pageIndex_ = 1;
  refreshFooter_->resetNoMoreData();
  requestList();
}

void VQMyPagedListViewController::loadMore() {
  refreshFooter_->setLabelByState(VQRefreshFooterView::kLabelMore);
  requestList();
}

void VQMyPagedListViewController::requestList() {
  const PageKey key = currentKey();
  base::Value parameters = base::Value::object();
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  if (paging_ == Paging::LastID) {
    parameters["last_id"] = key.lastID;
  } else {
    parameters["page_index"] = key.pageIndex;
  }
  parameters["page_size"] = kPageSize;
  addParameters(parameters);

  using Self = VQMyPagedListViewController;
  VQNetworking::sharedInstance().POST(
      requestPath(), parameters,
      whileCurrent<Self>([key](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.handleReply(key, reply);
      }),
      whileCurrent<Self>(
          [](Self& self, const VQNetworking::Task&, const base::Error& error) { self.handleFailure(error); }));
}

void VQMyPagedListViewController::handleReply(const PageKey& requested, const base::Value& reply) {
  if (requested.isFirst()) {
    // A first page starts the list over, whatever the server answered.
    removeAllRows();
    tableView_->reloadData();
    refreshHeader_->endRefreshing();
  }
  if (base::intValue(reply, "code") != 200) {
    refreshHeader_->endRefreshing();
    refreshFooter_->endRefreshing();
    if (refusal_ == Refusal::Message) {
      VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    } else if (auto placeholder = emptyDataView()) {
      placeholder->singleTapRecognizerBlock = bind(&VQMyPagedListViewController::requestList);
      placeholder->showFailedToLoad();
    }
    return;
  }
  refreshFooter_->endRefreshing();
  const base::Value* data = base::member(reply, "data");
  const size_t arrived = data ? appendPage(*data) : 0;
  tableView_->reloadData();
  if (arrived < static_cast<size_t>(kPageSize)) {
    if (rowCount() > 0) {
      if (emptyDataView()) emptyDataView()->hide();
      refreshFooter_->endRefreshingWithNoMoreData();
    } else if (emptyDataView()) {
      emptyDataView()->showEmptyData();
    }
    return;
  }
  if (paging_ == Paging::LastID) {
    lastID_ = lastRowID();
  } else {
    pageIndex_ = requested.pageIndex + 1;
  }
  if (emptyDataView()) emptyDataView()->hide();
}

void VQMyPagedListViewController::handleFailure(const base::Error& error) {
  refreshHeader_->endRefreshing();
  refreshFooter_->endRefreshing();
  if (rowCount() > 0) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    // The next load-more repeats the page that failed.
    refreshFooter_->setLabelByState(VQRefreshFooterView::kLabelRetry);
    return;
  }
  if (auto placeholder = emptyDataView()) {
    placeholder->singleTapRecognizerBlock = bind(&VQMyPagedListViewController::requestList);
    placeholder->showFailedToLoad();
  }
}

void VQMyPagedListViewController::showEmptyWhenNoRows() {
  if (rowCount() == 0 && emptyDataView()) emptyDataView()->showEmptyData();
}

std::shared_ptr<ui::View> VQMyPagedListViewController::viewForHeaderInSection(ui::TableView&, size_t) {
  return std::make_shared<ui::View>();
}

std::shared_ptr<ui::View> VQMyPagedListViewController::viewForFooterInSection(ui::TableView&, size_t) {
  return std::make_shared<ui::View>();
}

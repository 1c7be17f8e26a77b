#include "widgets/VQPagedListViewController.h"

#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

using Self = VQPagedListViewController;

void Self::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  lastID_ = "0";
  pageIndex_ = 1;
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  prepareTable(*tableView_);
  view()->addSubview(tableView_);
  // The placeholder stays above the table.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());

  refreshHeader_ = VQRefreshHeaderView::headerWithRefreshingBlock(bind(&Self::refresh));
  ui::RefreshHeader::install(*tableView_, refreshHeader_);
  refreshFooter_ = VQRefreshFooterView::footerWithRefreshingBlock(bind(&Self::loadMore));
  ui::RefreshFooter::install(*tableView_, refreshFooter_);
}

void Self::refresh() {
  // Whatever is still on its way answers for the list being replaced.
  dropPendingReplies();
  lastID_ = "0";
  pageIndex_ = 1;
  refreshFooter_->resetNoMoreData();
  requestData();
}

void Self::loadMore() {
  // After the last page a call would only ask for that page again.
  if (refreshFooter_->state() == ui::RefreshState::NoMoreData) return;
  refreshFooter_->setLabelByState(VQRefreshFooterView::kLabelMore);
  requestData();
}

void Self::requestData() {
  const PageKey key{lastID_, pageIndex_};
  base::Value parameters = base::Value::object();
  addToken(parameters);
  if (paging_ == Paging::LastID) {
    parameters["last_id"] = key.lastID;
  } else {
    parameters["page_index"] = key.pageIndex;
  }
  parameters["page_size"] = kPageSize;
  if (!addParameters(parameters)) {
    refreshHeader_->endRefreshing();
    refreshFooter_->endRefreshing();
    return;
  }
  VQNetworking::sharedInstance().POST(
      requestPath(), parameters,
      whileCurrent<Self>([key](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.handleReply(key, reply);
      }),
      whileCurrent<Self>(
          [](Self& self, const VQNetworking::Task&, const base::Error& error) { self.handleFailure(error); }));
}

void Self::handleReply(const PageKey& requested, const base::Value& reply) {
  if (requested.isFirst()) {
    // A first page starts the list over, whatever the server answered.
    removeAllRows();
    tableView_->reloadData();
    refreshHeader_->endRefreshing();
  }
  if (base::intValue(reply, "code") != 200) {
    refreshHeader_->endRefreshing();
    refreshFooter_->endRefreshing();
    showRefusal(reply);
    return;
  }
  refreshFooter_->endRefreshing();
  const base::Value* data = base::member(reply, "data");
  const size_t arrived = data ? appendPage(*data) : 0;
  tableView_->reloadData();
  if (isLastPage(arrived)) {
    if (rowCount() > 0) {
      if (emptyDataView()) emptyDataView()->hide();
      refreshFooter_->endRefreshingWithNoMoreData();
    } else {
      showEmpty();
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

void Self::handleFailure(const base::Error& error) {
  refreshHeader_->endRefreshing();
  refreshFooter_->endRefreshing();
  if (rowCount() > 0) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    // The next load-more repeats the page that failed.
    refreshFooter_->setLabelByState(VQRefreshFooterView::kLabelRetry);
    return;
  }
  showFailedToLoad();
}

void Self::showFailedToLoad() {
  auto placeholder = emptyDataView();
  if (!placeholder) return;
  placeholder->singleTapRecognizerBlock = bind(&Self::requestData);
  placeholder->showFailedToLoad();
  placePlaceholder();
}

void Self::showEmpty() {
  if (auto placeholder = emptyDataView()) {
    placeholder->showEmptyData();
    placePlaceholder();
  }
}

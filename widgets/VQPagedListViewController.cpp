/*
 * A list controller that owns the table and leaves the paging to a PagedFeed. The feed calls
 * requestPage with the page it wants, and requestPage posts the request. answering wraps each pair
 * of callbacks, so the first handler takes the reply to a current page and the second takes the
 * reply to a superseded one, which only reaches the overlay. handleReply and handleFailure report
 * back to the feed (arrived, arrivedLast, refused, failed) and choose between showing rows, the
 * empty placeholder and the failed-to-load placeholder.
 */
#include "widgets/VQPagedListViewController.h"

#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

using Self = VQPagedListViewController;

Self::VQPagedListViewController(Paging paging)
    : paging_(paging),
      // The end of the list is the subclass's isLastPage, not the feed's own rule. A list that came
      // back empty shows its placeholder and the next load-more asks for the first page again; a
      // failed page under an empty list shows the failed-to-load placeholder over the header and
      // footer, which wait for the next answer.
      feed_(PagedFeed::make({.paging = paging == Paging::LastID ? PagedFeed::Paging::LastID : PagedFeed::Paging::PageIndex,
                             .pageSize = 0,
                             .emptyPage = PagedFeed::EmptyPage::AsksAgain,
                             .offersRetry = true,
                             .waitsWhenEmptyFails = true})) {}

void Self::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  // The table gets the controller as both its data source and its delegate; sharedThis needs the
  // controller to be held by a shared_ptr.
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  prepareTable(*tableView_);
  view()->addSubview(tableView_);
  // The placeholder stays above the table.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());

  feed_->load = bind(&Self::requestPage);
  feed_->install(*tableView_);
}

void Self::requestData() { feed_->retry(); }

void Self::requestPage(const PagedFeed::Page& page) {
  base::Value parameters = base::Value::object();
  addToken(parameters);
  if (paging_ == Paging::LastID) {
    parameters["last_id"] = page.lastID;
  } else {
    parameters["page_index"] = page.index;
  }
  parameters["page_size"] = kPageSize;
  // The feed is told the page was cancelled, so the page it handed out is not left waiting for an
  // answer that will never come.
  if (!addParameters(parameters)) {
    feed_->cancel();
    return;
  }
  VQNetworking::sharedInstance().POST(
      requestPath(), parameters,
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Value& reply) {
            self.handleReply(page, reply);
          }),
          guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
            // A superseded request says something only when it was refused; its rows are never
            // used.
            if (base::intValue(reply, "code") != 200) self.sayRefusal(reply);
          })),
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Error& error) {
            self.handleFailure(page, error);
          }),
          guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) { self.sayFailure(error); })));
}

void Self::handleReply(const PagedFeed::Page& page, const base::Value& reply) {
  // When the feed rejects the reply, it reports it as a failure through the callback, and nothing
  // else happens here.
  if (!feed_->accepts(page, reply, [&](const base::Error& error) { handleFailure(page, error); })) return;
  const base::Value* data = base::member(reply, "data");
  // The rows are cleared before the code is checked, so a refused first page leaves an empty list.
  if (page.replaces()) {
    // A first page starts the list over, whatever the server answered.
    removeAllRows();
    tableView_->reloadData();
  }
  if (base::intValue(reply, "code") != 200) {
    feed_->refused(page);
    showRefusal(reply);
    sayRefusal(reply);
    return;
  }
  // A reply without "data" counts as 0 rows, and the default isLastPage takes 0 < 20 as the end.
  const size_t arrived = data ? appendPage(*data) : 0;
  tableView_->reloadData();
  // For example, 7 rows end the list, while 20 rows go on to arrived with the next key.
  if (isLastPage(arrived)) {
    feed_->arrivedLast(page, rowCount());
    if (rowCount() > 0) {
      if (emptyDataView()) emptyDataView()->hide();
    } else {
      showEmpty();
    }
    return;
  }
  // The key is the last row's id only for "last_id" paging; index paging passes an empty string.
  feed_->arrived(page, arrived, rowCount(), paging_ == Paging::LastID ? lastRowID() : std::string());
  if (emptyDataView()) emptyDataView()->hide();
}

void Self::handleFailure(const PagedFeed::Page& page, const base::Error& error) {
  feed_->failed(page);
  // With rows held, a failure is only a message over the list; an empty list gets the placeholder
  // instead.
  if (rowCount() > 0) {
    sayFailure(error);
    return;
  }
  showFailedToLoad();
}

void Self::sayFailure(const base::Error& error) {
  // Checked again here, because the superseded-failure path calls this directly; with no rows it
  // says nothing.
  if (rowCount() > 0) VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
}

void Self::showFailedToLoad() {
  auto placeholder = emptyDataView();
  if (!placeholder) return;
  // The tap goes to requestData, which makes the feed ask again.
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

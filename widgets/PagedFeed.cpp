#include "widgets/PagedFeed.h"

#include "core/net/VQErrorInfo.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/base/WeakSelf.h"
#include "platform/net/JsonResponseSerializer.h"
#include "platform/ui/ScrollView.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

bool PagedFeed::isOversized(const base::Value& rows) { return rows.is_array() && rows.size() > kMostRowsPerPage; }

std::shared_ptr<PagedFeed> PagedFeed::make(Options options) { return std::make_shared<PagedFeed>(std::move(options)); }

PagedFeed::PagedFeed(Options options) : options_(std::move(options)), pageSize_(options_.pageSize) {
  next_ = firstPage();
  if (options_.openingID) next_.lastID = *options_.openingID;
}

PagedFeed::~PagedFeed() = default;

PagedFeed::Page PagedFeed::firstPage() const {
  Page page;
  page.lastID = options_.firstID;
  page.index = options_.firstIndex;
  page.first = true;
  return page;
}

// --- Header and footer

void PagedFeed::install(ui::ScrollView& list) {
  installHeader(list);
  installFooter(list);
}

void PagedFeed::installHeader(ui::ScrollView& list) {
  header_ = VQRefreshHeaderView::headerWithRefreshingBlock(
      base::whileAlive(weak_from_this(), [](PagedFeed& feed) { feed.refresh(); }));
  ui::RefreshHeader::install(list, header_);
}

void PagedFeed::installFooter(ui::ScrollView& list) {
  footer_ = VQRefreshFooterView::footerWithRefreshingBlock(
      base::whileAlive(weak_from_this(), [](PagedFeed& feed) { feed.footerAsked(); }));
  ui::RefreshFooter::install(list, footer_);
  restFooter();
}

// --- Asking

void PagedFeed::beginRefreshing() {
  // Asked while a page loads, the first page is asked for again (the newest request wins).
  if (header_) header_->beginRefreshingAnew();
  else refresh();
}

void PagedFeed::refresh() {
  // A new first page: the old list's end and any load-more under way are over.
  ended_ = false;
  short_ = false;
  if (footer_) {
    if (footer_->state() == ui::RefreshState::NoMoreData) footer_->resetNoMoreData();
    if (footer_->isRefreshing()) footer_->endRefreshing();
  }
  Page page = firstPage();
  // The list's very first page may go with its own key.
  if (ticket_ == 0 && options_.openingID) page.lastID = *options_.openingID;
  send(page, true);
}

void PagedFeed::footerAsked() {
  // The footer's own action puts its idle text back before it asks.
  if (footer_) footer_->setLabelByState(VQRefreshFooterView::kLabelMore);
  loadMore();
}

void PagedFeed::loadMore() {
  if (loading_ || ended_) {
    // A load-more under way keeps its spinner; any other ask puts the footer back at rest.
    if (!(loading_ && !refreshing_)) restFooter();
    return;
  }
  send(next_, false);
}

void PagedFeed::retry() {
  // After the last page there is nothing left that was not had.
  if (loading_ || ended_) return;
  send(next_, false);
}

void PagedFeed::cancel() {
  ++ticket_;
  loading_ = false;
  if (header_ && header_->isRefreshing()) header_->endRefreshing();
  restFooter();
}

void PagedFeed::goOn() {
  if (loading_ || !ended_) return;
  ended_ = false;
  if (options_.paging == Paging::PageIndex) {
    next_.index += 1;
    next_.first = false;
  }
  if (footer_ && footer_->state() == ui::RefreshState::NoMoreData) footer_->resetNoMoreData();
}

void PagedFeed::send(Page page, bool refreshing) {
  page.ticket = ++ticket_;
  next_ = page;
  loading_ = true;
  refreshing_ = refreshing;
  if (load) {
    load(page);
  } else {
    loading_ = false;
  }
}

// --- Answers

void PagedFeed::answered(const Page&) {
  loading_ = false;
  if (header_ && header_->isRefreshing()) header_->endRefreshing();
}

void PagedFeed::arrived(const Page& page, size_t received, size_t held, const std::string& lastID) {
  if (!isCurrent(page)) return;
  answered(page);
  held_ = held;
  if (pageSize_ > 0 && received < static_cast<uint64_t>(pageSize_)) {
    shortPage(held);
    return;
  }
  short_ = false;
  if (options_.paging == Paging::PageIndex) {
    next_.index = page.index + 1;
    next_.first = false;
  } else if (!lastID.empty()) {
    next_.lastID = lastID;
    next_.first = false;
  }
  restFooter();
}

void PagedFeed::arrivedLast(const Page& page, size_t held) {
  if (!isCurrent(page)) return;
  answered(page);
  held_ = held;
  shortPage(held);
}

void PagedFeed::shortPage(size_t held) {
  short_ = true;
  // A list left empty may go on: the page it asked for stays the next one.
  ended_ = held > 0 || options_.emptyPage == EmptyPage::Ends;
  restFooter();
}

void PagedFeed::refused(const Page& page) {
  if (!isCurrent(page)) return;
  answered(page);
  if (page.first) held_ = 0;
  restFooter();
}

void PagedFeed::failed(const Page& page) {
  if (!isCurrent(page)) return;
  if (options_.waitsWhenEmptyFails && held_ == 0) {
    // The placeholder covers the list; the next answer puts the header and the footer at rest.
    loading_ = false;
    return;
  }
  answered(page);
  restFooter();
  // Loading again from the footer asks for the same page.
  if (footer_ && !ended_ && options_.offersRetry) footer_->setLabelByState(VQRefreshFooterView::kLabelRetry);
}

bool PagedFeed::accepts(const Page& page, const base::Value& reply,
                        const std::function<void(const base::Error&)>& failure, const char* rowsKey) {
  const base::Value* rows = base::member(reply, rowsKey);
  if (!rows || !isOversized(*rows)) return true;
  if (failure) failure(net::unreadableReplyError());
  // In case the owner's failure did not say so itself.
  failed(page);
  return false;
}

void PagedFeed::restFooter() {
  if (!footer_) return;
  if (ended_) {
    footer_->endRefreshingWithNoMoreData();
  } else if (footer_->state() != ui::RefreshState::Idle) {
    footer_->endRefreshing();
  }
}

void PagedFeed::sayRefusalInOverlay(const base::Value& reply) {
  if (base::intValue(reply, "code") != 200) VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
}

void PagedFeed::sayFailureInOverlay(const base::Error& error) {
  VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
}

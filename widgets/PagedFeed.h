#pragma once
// The paging of one list, owned by the screen or view that shows it: which page to ask for next
// (by the last row's id or by a page number), one request at a time, each reply taken as the answer
// to the page it asked for, the end of the list, a failed page asked again, and the states of the
// refresh header and the load-more footer.
//
// Every request gets a new ticket, and only the reply to the newest request counts: a refresh asked
// while any page is loading goes out at once, and the rows of the replies still out are dropped. What
// such a superseded request says of itself (its refusal, its failure) still goes to the owner, which
// shows it as it shows any refused or failed page but leaves the rows, the footer and the paging to
// the newest request. A load-more or a retry while a page is loading, or after the last page, asks
// for nothing.
//
// Lists differ in a few things, each named in the Options: what a short page does to a list that
// has no rows, what the footer says after a page could not be had, and whether the header and the
// footer wait for the next answer after a page failed under an empty list. Only the footer's own
// load-more puts its idle text back to "查看更多信息"; a refresh leaves it as it is.
//
//   feed_ = PagedFeed::make({.paging = PagedFeed::Paging::LastID, .pageSize = 10});
//   feed_->install(*tableView_);                        // the header and the footer
//   feed_->load = bind(&Screen::requestPage);           // sends the request for a page
//   feed_->beginRefreshing();
//
//   void Screen::requestPage(const PagedFeed::Page& page) {
//     parameters["last_id"] = page.lastID;
//     POST(path, parameters, feed_->answering(page, guarded<Screen>([page](Screen& s, auto&, const Value& reply) {
//       if (!s.feed_->accepts(page, reply, bind(&Screen::pageFailed, page))) return;
//       if (code != 200) { s.feed_->refused(page); ...; return; }
//       if (page.replaces()) s.rows_.clear();
//       ... append the page's rows ...
//       s.feed_->arrived(page, received, s.rows_.size(), s.rows_.back().id);
//     }), guarded<Screen>([](Screen& s, auto&, const Value& reply) { if (code != 200) s.sayRefusal(reply); })),
//     feed_->answering(page, guarded<Screen>([page](Screen& s, auto&, const Error& e) { s.pageFailed(page, e); }),
//                      guarded<Screen>([](Screen& s, auto&, const Error& e) { s.sayFailure(e); })));
//   }
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class VQRefreshHeaderView;
class VQRefreshFooterView;
namespace ui {
class ScrollView;
}

class PagedFeed : public std::enable_shared_from_this<PagedFeed> {
 public:
  enum class Paging { LastID, PageIndex };
  // What a short page does that leaves the list without any row.
  enum class EmptyPage {
    AsksAgain,  // the list goes on: the footer rests and the next load-more asks for that page again
    Ends,       // the list ends and the footer says "no more"
  };

  struct Options {
    Paging paging = Paging::LastID;
    // A page shorter than this ends the list (0: no page does).
    int pageSize = 20;
    // What the first page is asked for with.
    std::string firstID = "0";
    int firstIndex = 1;
    // The key of the page asked for when the list opens, where it differs from a refresh's (an empty
    // text: the key is left out); none: firstID.
    std::optional<std::string> openingID = std::nullopt;
    EmptyPage emptyPage = EmptyPage::AsksAgain;
    // Whether the footer's idle text offers the page again ("点击重新加载") after it could not be
    // had; otherwise the footer only stops.
    bool offersRetry = true;
    // Whether a page that could not be had while the list holds no rows leaves the header and the
    // footer refreshing until the next answer (the failed-to-load placeholder covers the list).
    bool waitsWhenEmptyFails = false;
  };

  // The page a request asks for; it travels with the request and its reply.
  struct Page {
    std::string lastID;  // Paging::LastID: the id of the row the page follows
    int index = 1;       // Paging::PageIndex: the page's number
    bool first = true;   // the first page, whose rows replace the list's
    uint64_t ticket = 0;
    bool replaces() const { return first; }
  };

  // The most rows one page may bring. Servers page by tens; a page far longer is refused whole
  // (as unreadable) before any of it is taken in, and the rows held stay.
  static constexpr size_t kMostRowsPerPage = 1000;
  // Whether a page's rows (its reply's "data") are more than a page may bring.
  static bool isOversized(const base::Value& rows);

  static std::shared_ptr<PagedFeed> make(Options options);
  explicit PagedFeed(Options options);
  ~PagedFeed();

  // Sends the request for a page; its reply comes back through arrived / refused / failed.
  std::function<void(const Page&)> load;

  // The refresh header (whose pull refreshes) and the load-more footer (which loads the next page)
  // in the list; installing again replaces the one there.
  void install(ui::ScrollView& list);
  void installHeader(ui::ScrollView& list);
  void installFooter(ui::ScrollView& list);
  const std::shared_ptr<VQRefreshHeaderView>& header() const { return header_; }
  const std::shared_ptr<VQRefreshFooterView>& footer() const { return footer_; }

  // The header shows refreshing and the first page is asked for (at once without a header).
  void beginRefreshing();
  // The first page, now; every reply still out is dropped.
  void refresh();
  // The next page; nothing while a page loads or after the last one.
  void loadMore();
  // The footer's own action: its idle text back to "查看更多信息", then loadMore.
  void footerAsked();
  // The page that was not had (failed or refused, or none asked for yet) asked for now; nothing
  // while a page loads or after the last page.
  void retry();
  // Drops every reply still out and puts the header and footer at rest (a list that gives way to
  // another in the same table).
  void cancel();
  // A list that has ended goes on (lists whose new footer offers more after an end): the next
  // load-more asks for the page after the last one answered. Nothing while a page loads.
  void goOn();

  // Wraps a reply's callable: it runs only while `page` is the newest request and unanswered; the
  // reply to a request since superseded is dropped whole (lists that say nothing of such a reply).
  template <typename F>
  auto answering(const Page& page, F f) {
    return [weak = weak_from_this(), page, f = std::move(f)](auto&&... args) mutable {
      auto self = weak.lock();
      if (self && self->isCurrent(page)) f(std::forward<decltype(args)>(args)...);
    };
  }
  // The same, with what the reply to a superseded request still does: `superseded` runs instead of
  // `current` once a newer request went out, the feed was cancelled or is gone. It says what the
  // overlay says of that request's refusal or failure, and touches no row, footer or page.
  template <typename F, typename S>
  auto answering(const Page& page, F current, S superseded) {
    return [weak = weak_from_this(), page, current = std::move(current),
            superseded = std::move(superseded)](auto&&... args) mutable {
      auto self = weak.lock();
      if (self && self->isCurrent(page)) {
        current(std::forward<decltype(args)>(args)...);
      } else {
        superseded(std::forward<decltype(args)>(args)...);
      }
    };
  }
  bool isCurrent(const Page& page) const { return loading_ && page.ticket == ticket_; }
  // What most lists say of a superseded request's reply: a refusal's "msg" in the error overlay,
  // nothing for a "code" of 200.
  static void sayRefusalInOverlay(const base::Value& reply);
  // And of a superseded request that could not be had: the error's text in the error overlay.
  static void sayFailureInOverlay(const base::Error& error);

  // The answer to `page` brought `received` rows (as the server counts them) and the list now holds
  // `held`. A short page ends the list (one that leaves it empty as the options say); otherwise the
  // next page follows `lastID` (an empty id keeps the key, so the same page comes again) or has the
  // next number.
  void arrived(const Page& page, size_t received, size_t held, const std::string& lastID = {});
  // The answer to `page` is the whole rest of the list, whatever its length (one that leaves the
  // list empty as the options say).
  void arrivedLast(const Page& page, size_t held);
  // The server refused the page; the same page is asked for next (a refused first page has emptied
  // the list).
  void refused(const Page& page);
  // The page could not be had; the same page is asked for next, and the footer offers it again
  // (as the options say).
  void failed(const Page& page);
  // Whether the reply to `page` may be taken in, asked before anything of it is: its rows (the list
  // under `rowsKey`) are no more than a page may bring. A longer page is not, whatever else it
  // says: `failure` hears the unreadable-reply error and shows it as the owner shows any page that
  // could not be had, the page counts as failed (the footer offers it again) and the rows held
  // stay. Costs nothing per row.
  bool accepts(const Page& page, const base::Value& reply, const std::function<void(const base::Error&)>& failure,
               const char* rowsKey = "data");

  // The list now holds `held` rows, changed outside a page (a comment sent, rows dropped).
  void rowsChanged(size_t held) { held_ = held; }
  // The page size of the replies from now on (lists whose replies name it).
  void setPageSize(int64_t pageSize) { pageSize_ = pageSize; }
  bool isLoading() const { return loading_; }
  bool hasEnded() const { return ended_; }
  // Whether the last page answered since the list began was short: the list ended, or it came back
  // without rows (its empty placeholder shows).
  bool cameBackShort() const { return short_; }
  // The page asked for next.
  const Page& next() const { return next_; }

 private:
  Page firstPage() const;
  // A short page leaves `held` rows: the list ends, or (empty, as the options say) goes on.
  void shortPage(size_t held);
  void send(Page page, bool refreshing);
  void answered(const Page& page);
  void restFooter();

  const Options options_;
  int64_t pageSize_;
  Page next_;
  uint64_t ticket_ = 0;
  bool loading_ = false;
  bool refreshing_ = false;  // the page loading is a refresh's
  bool ended_ = false;
  bool short_ = false;
  size_t held_ = 0;
  std::shared_ptr<VQRefreshHeaderView> header_;
  std::shared_ptr<VQRefreshFooterView> footer_;
};

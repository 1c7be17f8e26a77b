#pragma once
// A list screen paged from the server: a table with a refresh header and a load-more footer, pages
// of 20 asked for by "last_id" (the id of the last row held, "0" first) or by "page_index" (from 1),
// and the empty and failed-to-load placeholders. A subclass names the request, holds its rows and
// says how the session's token goes in and how a refusal looks. A short page ends the list (a
// subclass may end it on an empty page only); after the end nothing more is asked for until a
// pull-to-refresh starts over. A first page without rows shows the empty placeholder and ends
// nothing: the next load-more asks for the first page again. A page that fails while no row is
// held shows the failed-to-load placeholder and leaves the header and footer to the next answer. A page of more rows than a page may bring is refused as unreadable
// and the rows held stay.
//
// The paging itself is a PagedFeed: a reply is taken as the answer to the page it asked for, and a
// pull-to-refresh drops every reply still on its way, so a late page of the old list never lands in
// the new one; what such a request says of its refusal or failure still shows in the overlay.
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"

class VQRefreshHeaderView;
class VQRefreshFooterView;

class VQPagedListViewController : public VQBaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static constexpr int kPageSize = 20;
  enum class Paging { LastID, PageIndex };

  void viewDidLoad() override;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<PagedFeed>& feed() const { return feed_; }
  const std::shared_ptr<VQRefreshHeaderView>& refreshHeader() const { return feed_->header(); }
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return feed_->footer(); }
  // The key of the page asked for next.
  const std::string& lastID() const { return feed_->next().lastID; }
  int pageIndex() const { return feed_->next().index; }

 protected:
  // The placeholder's tap: asks again for the page that was not had (nothing is sent while the
  // subclass cannot name it yet). A pull and the footer go to the feed itself.
  void requestData();
  explicit VQPagedListViewController(Paging paging);

  // Adds the signed-in user's "token", first of the parameters.
  virtual void addToken(base::Value& parameters) const = 0;
  virtual std::string requestPath() const = 0;
  // Parameters beyond "token", the paging key and "page_size"; false when the request cannot be
  // made yet (nothing is sent).
  virtual bool addParameters(base::Value& parameters) const { return true; }
  // Registers the row cells with the new table (and decorates it).
  virtual void prepareTable(ui::TableView& table) = 0;
  virtual size_t rowCount() const = 0;
  virtual void removeAllRows() = 0;
  // Maps the page's "data" and appends its rows; answers how many arrived.
  virtual size_t appendPage(const base::Value& data) = 0;
  // The id of the last row held (lists paged by "last_id").
  virtual std::string lastRowID() const { return "0"; }
  // Whether a page of `arrived` rows is the last one: one shorter than a full page.
  virtual bool isLastPage(size_t arrived) const { return arrived < static_cast<size_t>(kPageSize); }
  // A reply with another "code" than 200, after the refreshing has ended: what the list shows (the
  // failed-to-load placeholder, where the list says so), then what the overlay says (sayRefusal).
  virtual void showRefusal(const base::Value& reply) {}
  // What the overlay says of a refused page (nothing, unless the list says otherwise); also of the
  // refused request of a page since superseded, whose rows are dropped.
  virtual void sayRefusal(const base::Value& reply) {}
  // The placeholder for a list that came back without rows.
  virtual void showEmpty();
  // Where the placeholder goes once shown (screens with a menu keep it above the placeholder).
  virtual void placePlaceholder() {}

  // The failed-to-load placeholder, whose tap asks again.
  void showFailedToLoad();

 private:
  void requestPage(const PagedFeed::Page& page);
  void handleReply(const PagedFeed::Page& page, const base::Value& reply);
  void handleFailure(const PagedFeed::Page& page, const base::Error& error);
  // The failure of a page since superseded: the overlay's text while rows are shown.
  void sayFailure(const base::Error& error);

  const Paging paging_;
  std::shared_ptr<PagedFeed> feed_;
  std::shared_ptr<ui::TableView> tableView_;
};

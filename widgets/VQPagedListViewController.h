#pragma once
// A list screen paged from the server: a table with a refresh header and a load-more footer, pages
// of 20 asked for by "last_id" (the id of the last row held, "0" first) or by "page_index" (from 1),
// and the empty and failed-to-load placeholders. A subclass names the request, holds its rows and
// says how the session's token goes in and how a refusal looks. A short page ends the list (a
// subclass may end it on an empty page only); after the end nothing more is asked for until a
// pull-to-refresh starts over.
//
// A reply is taken as the answer to the page it asked for: a pull-to-refresh drops every reply still
// on its way, so a late page of the old list never lands in the new one.
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

class VQRefreshHeaderView;
class VQRefreshFooterView;

class VQPagedListViewController : public VQBaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static constexpr int kPageSize = 20;
  enum class Paging { LastID, PageIndex };

  void viewDidLoad() override;

  // Pull-to-refresh: back to the first page.
  void refresh();
  // The page after the rows held; nothing once the list has ended.
  void loadMore();
  // Requests the current page (nothing is sent while the subclass cannot name it yet).
  void requestData();

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VQRefreshHeaderView>& refreshHeader() const { return refreshHeader_; }
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return refreshFooter_; }
  const std::string& lastID() const { return lastID_; }
  int pageIndex() const { return pageIndex_; }

 protected:
  explicit VQPagedListViewController(Paging paging) : paging_(paging) {}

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
  // A reply with another "code" than 200, after the refreshing has ended.
  virtual void showRefusal(const base::Value& reply) = 0;
  // The placeholder for a list that came back without rows.
  virtual void showEmpty();
  // Where the placeholder goes once shown (screens with a menu keep it above the placeholder).
  virtual void placePlaceholder() {}

  // The failed-to-load placeholder, whose tap asks again.
  void showFailedToLoad();

 private:
  struct PageKey {
    std::string lastID;
    int pageIndex = 1;
    bool isFirst() const { return lastID == "0" && pageIndex == 1; }
  };
  void handleReply(const PageKey& requested, const base::Value& reply);
  void handleFailure(const base::Error& error);

  const Paging paging_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<VQRefreshHeaderView> refreshHeader_;
  std::shared_ptr<VQRefreshFooterView> refreshFooter_;
  std::string lastID_ = "0";
  int pageIndex_ = 1;
};

#pragma once
// What the personal centre's paged lists share (my comments, likes, collections, publications,
// subscriptions and the drafts box): a table with a refresh header and a load-more footer, pages of
// 20 asked for by "last_id" (the id of the last row held, "0" first) or by "page_index" (from 1),
// the empty and failed-to-load placeholders. A subclass names the request and holds its rows.
//
// A page reply is taken as the answer to the page it asked for: a pull-to-refresh drops every reply
// still on its way, so a late page of the old list never lands in the new one.
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

class VQRefreshHeaderView;
class VQRefreshFooterView;

class VQMyPagedListViewController : public VQBaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  static constexpr int kPageSize = 20;

  enum class Paging { LastID, PageIndex };
  // What a reply with another "code" than 200 shows: the failed-to-load placeholder, or its "msg".
  enum class Refusal { FailedToLoad, Message };

  void viewDidLoad() override;

  // Pull-to-refresh: back to the first page.
  void refresh();
  // The page after the rows held.
  void loadMore();
  // Requests the current page.
  void requestList();

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VQRefreshHeaderView>& refreshHeader() const { return refreshHeader_; }
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return refreshFooter_; }
  const std::string& lastID() const { return lastID_; }
  int pageIndex() const { return pageIndex_; }

  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override { return 0.001; }
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override { return 0.001; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, size_t section) override;

 protected:
  VQMyPagedListViewController(Paging paging, Refusal refusal) : paging_(paging), refusal_(refusal) {}

  virtual std::string requestPath() const = 0;
  // Parameters beyond "token", the paging key and "page_size".
  virtual void addParameters(base::Value& parameters) const {}
  // Registers the row cells with the new table (and decorates it).
  virtual void prepareTable(ui::TableView& table) = 0;
  virtual size_t rowCount() const = 0;
  virtual void removeAllRows() = 0;
  // Maps the page's "data" and appends its rows; answers how many arrived.
  virtual size_t appendPage(const base::Value& data) = 0;
  // The paging id of the last row held.
  virtual std::string lastRowID() const = 0;

  // After a row went: the placeholder when none is left.
  void showEmptyWhenNoRows();

 private:
  struct PageKey {
    std::string lastID;
    int pageIndex = 1;
    bool isFirst() const;
  };
  void handleReply(const PageKey& requested, const base::Value& reply);
  void handleFailure(const base::Error& error);
  PageKey currentKey() const { return {lastID_, pageIndex_}; }

  const Paging paging_;
  const Refusal refusal_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<VQRefreshHeaderView> refreshHeader_;
  std::shared_ptr<VQRefreshFooterView> refreshFooter_;
  std::string lastID_ = "0";
  int pageIndex_ = 1;
};

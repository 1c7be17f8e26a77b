#pragma once
// All results of one search section ("VQInformationSearchNewsListViewController" of the storyboard
// "Information"): pages of 20 from the section's own request path, the keyword marked in each row,
// the next page asked for after the id of the last row.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Error.h"
#include "features/information/VQInformationSearchSectionModel.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"

class VQRefreshHeaderView;
class VQRefreshFooterView;

class VQInformationSearchNewsListViewController : public VQBaseViewController,
                                                  public ui::TableViewDataSource,
                                                  public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Information";
  static constexpr const char* kIdentifier = "VQInformationSearchNewsListViewController";
  static constexpr size_t kPageSize = 20;

  // The section's "more" row, set before the screen is pushed: `ca` is the request path, `keyword`
  // the search's, `nextNavigationTitle` the section's title. The screen keeps its own copy.
  VQInformationSearchSectionModel model;

  std::weak_ptr<ui::TableView> tableView;
  std::vector<VQInformationSearchSectionModel> listArray;
  // "0" for the first page, else the id of the last row of the last full page.
  const std::string& lastID() const { return feed_->next().lastID; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void configureTableView();
  // Pull-to-refresh: the list starts over; replies still on their way are dropped.
  void refresh();
  // The next page, after the rows shown.
  void loadMore();
  // Asks again for the page that could not be had (the first while none was).
  void requestList();
  void toDetailViewWithModel(const VQInformationSearchSectionModel& result);

  std::shared_ptr<VQRefreshHeaderView> refreshHeader() const { return feed_->header(); }
  std::shared_ptr<VQRefreshFooterView> refreshFooter() const { return feed_->footer(); }

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  void requestPage(const PagedFeed::Page& page);
  // A first page replaces the rows.
  void handleReply(const PagedFeed::Page& page, const base::Value& reply);
  void handleFailure(const PagedFeed::Page& page, const base::Error& error);
  // What the overlay says of a page that could not be had: the error text while rows are listed.
  void sayFailure(const base::Error& error);
  void reloadTable();

  // No results show the placeholder and the next load-more asks for the first page again; a page that
  // fails with no results shown leaves the refresh controls under the failed-to-load placeholder.
  std::shared_ptr<PagedFeed> feed_ = PagedFeed::make({.pageSize = static_cast<int>(kPageSize),
                                                      .emptyPage = PagedFeed::EmptyPage::AsksAgain,
                                                      .offersRetry = true,
                                                      .waitsWhenEmptyFails = true});
};

#pragma once
// Every like of one solution ("全部点赞"): who liked it and when, thirty a page, paged by the last
// record's id.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"

class VQRefreshFooterView;

class VQFriendCircleSolutionAllLikesViewController : public VQBaseViewController,
                                                     public ui::TableViewDataSource,
                                                     public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleSolutionAllLikesViewController";
  static constexpr const char* kCellId = "Cell";
  static constexpr int64_t kPageSize = 30;

  std::string sid;

  // State, for tests.
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VQRefreshFooterView>& footer() const { return feed_->footer(); }
  const std::shared_ptr<PagedFeed>& feed() const { return feed_; }
  const std::vector<base::Value>& likesArray() const { return likesArray_; }
  const std::string& lastID() const { return feed_->next().lastID; }

  void viewDidLoad() override;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;

 private:
  // The first page, or the page that could not be had.
  void requestList();
  void requestPage(const PagedFeed::Page& page);
  void applyPage(const PagedFeed::Page& page, const base::Value& reply);
  void pageFailed();

  std::shared_ptr<ui::TableView> tableView_;
  // No likes leave the footer idle (its next load-more asks for "last_id" "0" again); a failed page
  // with none held leaves it to the failed-to-load placeholder.
  std::shared_ptr<PagedFeed> feed_ = PagedFeed::make({.pageSize = kPageSize,
                                                      .emptyPage = PagedFeed::EmptyPage::AsksAgain,
                                                      .offersRetry = true,
                                                      .waitsWhenEmptyFails = true});
  std::vector<base::Value> likesArray_;
};

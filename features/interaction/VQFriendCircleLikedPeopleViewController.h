#pragma once
// Everyone who liked one friend-circle post, in the server's order, twenty a page from
// "Moments/Zanlist" paged by the last like's id; a row opens that person's timeline.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/interaction/VQFriendCircleLikedPeopleModel.h"
#include "platform/base/Error.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"

class VQRefreshFooterView;
class VQRefreshHeaderView;

class VQFriendCircleLikedPeopleViewController : public VQBaseViewController,
                                                public ui::TableViewDataSource,
                                                public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleLikedPeopleViewController";
  static constexpr int64_t kPageSize = 20;

  // The post, set by the opener.
  std::string mid;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::vector<VQFriendCircleLikedPeopleModel>& dataArray() const { return dataArray_; }
  const std::string& lastID() const { return feed_->next().lastID; }
  const std::shared_ptr<VQRefreshHeaderView>& header() const { return feed_->header(); }
  const std::shared_ptr<VQRefreshFooterView>& footer() const { return feed_->footer(); }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  // The first page, or the page that could not be had.
  void requestList();

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void requestPage(const PagedFeed::Page& page);
  void handleReply(const PagedFeed::Page& page, const base::Value& reply);
  void handleFailure(const PagedFeed::Page& page, const base::Error& error);
  // What the overlay says of a page that could not be had: the error text while people are listed.
  void sayFailure(const base::Error& error);

  std::shared_ptr<ui::TableView> tableView_;
  // A post without likes ends the list at once; a failed first load leaves the header refreshing
  // under the failed-to-load placeholder until the next answer.
  std::shared_ptr<PagedFeed> feed_ = PagedFeed::make({.pageSize = kPageSize,
                                                      .emptyPage = PagedFeed::EmptyPage::Ends,
                                                      .offersRetry = true,
                                                      .waitsWhenEmptyFails = true});
  std::vector<VQFriendCircleLikedPeopleModel> dataArray_;
};

#pragma once
// One member's friend-circle posts as a timeline, ten a page from "Moments/UserList" paged by the
// last post's id, grouped by day under the member's friend-circle header. The user's own timeline
// ("相册") shows the anonymous posts too and leads to the recent messages; another member's hides
// them. Deleted posts leave and accepted solutions are recorded through the post-operation
// notification.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQNotificationHelper.h"
#include "features/interaction/VQFriendCircleHomeTableViewHeader.h"
#include "features/interaction/VQFriendCircleTimeLineCell.h"
#include "features/interaction/VQFriendCircleTimeLineTableViewCellModel.h"
#include "features/interaction/VQFriendCircleUserModel.h"
#include "platform/base/Error.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"

class VQRefreshFooterView;

class VQFriendCircleTimeLineViewController : public VQBaseViewController,
                                             public ui::TableViewDataSource,
                                             public ui::TableViewDelegate,
                                             public VQFriendCircleTimeLineCellDelegate,
                                             public VQFriendCircleHomeTableViewHeaderDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleTimeLineViewController";
  static constexpr int64_t kPageSize = 10;

  ~VQFriendCircleTimeLineViewController() override;

  // Set before the push; the avatar and cover of each good reply are written into it, where the
  // opener that shares it sees them.
  std::shared_ptr<VQFriendCircleUserModel> userModel = std::make_shared<VQFriendCircleUserModel>();

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::vector<VQFriendCircleTimeLineTableViewCellModel>& dataArray() const { return dataArray_; }
  const std::string& lastId() const { return feed_->next().lastID; }
  const std::shared_ptr<VQRefreshFooterView>& footer() const { return feed_->footer(); }

  void viewDidLoad() override;
  void toMessageView();

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;

  bool isDateSameToLastOne(size_t index) const;
  bool isDateSameToNextOne(size_t index) const;

 protected:
  // Called by the toolkit and the cells (rows, taps), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void handleVQFriendCircleTimeLineImageCellClick(size_t index) override;
  void handleVQFriendCircleTimeLineTextCellClick(size_t index) override;

 private:
  // The next page (the first one when nothing came yet).
  void requestData();
  bool isOwnTimeline() const;
  void requestPage(const PagedFeed::Page& page);
  void applyPage(const PagedFeed::Page& page, const base::Value& reply);
  void pageFailed(const PagedFeed::Page& page, const base::Error& error);
  void regroup();
  void timeLineViewPostOperation(const base::Value& operation);
  void toPostDetailView(const std::string& mid);

  std::shared_ptr<ui::TableView> tableView_;
  // Without a pull-down header the footer is the only way to ask again: a member without posts
  // leaves it idle, and its next load-more asks for the first page ("last_id" "0") again.
  std::shared_ptr<PagedFeed> feed_ = PagedFeed::make(
      {.pageSize = kPageSize, .firstID = "0", .emptyPage = PagedFeed::EmptyPage::AsksAgain, .offersRetry = true});
  std::shared_ptr<VQFriendCircleHomeTableViewHeader> header_;
  std::vector<VQFriendCircleTimeLineTableViewCellModel> dataArray_;
  VQNotificationHelper::Token postOperationToken_;
};

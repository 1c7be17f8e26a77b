#pragma once
// A party branch's public page ("VQUnitHomeViewController" of the storyboard "Information", opened
// through the navigation extension): a stretchy header with the branch's avatar, its unit and name
// and a follow button, above the branch's activities as a list paged by "last_id". A row opens the
// activity; the follow button toggles the user's follow and tells the opener the new state.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQBranchHomeProperties.h"
#include "core/ui/VQScreenNames.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/organization/VQUnitHomeInfoModel.h"
#include "platform/base/Error.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
}  // namespace ui
class VQRefreshFooterView;

class VQUnitHomeViewController : public VQBaseViewController,
                                 public VQBranchHomeProperties,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kBranchHome.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kBranchHome.identifier;
  static constexpr const char* kListPath = "Activities/BranchActList";
  static constexpr const char* kFollowPath = "Activities/AttentionBranch";
  static constexpr int kPageSize = 20;
  static constexpr double kHeaderHeight = 168;
  // A pull released beyond this offset refreshes the list once it has bounced back.
  static constexpr double kRefreshOffset = -50;
  static constexpr const char* kEmptyText = "抱歉，还没有相关内容";
  static void registerScreen();

  // A beat of scale 0.8, the maximum, the maximum − 0.3 and 1, played for `duration` (a fraction
  // of a beat is allowed) under the layer key "heartbeatView". Beats of 0.1 s or less do nothing.
  static void heartbeatView(const std::shared_ptr<ui::View>& view, double duration, double maxSize,
                            double durationPerBeat);

  // Outlets of the layout; the constraints are constants the layout pass reads.
  std::shared_ptr<ui::View> headerView;
  double headerViewLeft = 0;
  double headerViewY = 0;
  double headerViewRight = 0;
  double headerViewHeight = kHeaderHeight;
  std::shared_ptr<ui::ActivityIndicatorView> indicatorView;
  std::shared_ptr<ui::ImageView> avatarView;
  std::shared_ptr<ui::View> infoView;
  double infoViewButtom = 25;
  std::shared_ptr<ui::Label> unitNameLabel;
  std::shared_ptr<ui::Label> branchNameLabel;
  std::shared_ptr<ui::Button> followButton;
  std::shared_ptr<ui::ImageView> backgroundImageView;
  std::shared_ptr<ui::TableView> tableView;
  const std::shared_ptr<VQRefreshFooterView>& footer() const { return feed_->footer(); }

  // The last header; none before the first successful page.
  std::optional<VQUnitHomeInfoModel> infoModel;
  std::vector<VQNewsCellModel> listArray;
  // The row the next page follows: "0" for the first page (sent as such by a pull-to-refresh, left
  // out when the screen opens), the last row's id after a full page.
  const std::string& lastID() const { return feed_->next().lastID; }
  bool isEmptyData = false;
  bool isRefreshing = false;
  // One flag for the whole process, shared by every branch home: set when a pull is released far
  // enough, consumed when a list is back at the top.
  static bool& refreshArmed();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void reloadNetworkData();
  void followBranch();
  void configureTableViewHeaderView();

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override { return listArray.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForFooterInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& table, size_t section) override;

 protected:
  // Called by the toolkit (rows), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  // The next page (the first while none was had, or the page that failed).
  void requestList();
  // Called by the toolkit, not by other code.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void setUpHeader();
  void requestPage(const PagedFeed::Page& page);
  void handleReply(const PagedFeed::Page& page, const base::Value& reply);
  void handleFailure(const PagedFeed::Page& page, const base::Error& error);
  // What the overlay says of a page that could not be had: the error text while rows are listed.
  void sayFailure(const base::Error& error);
  void applyFollowButton();
  void stopPullIndicator();

  // The list opens without a "last_id" (also when that page is asked again); a pull sends "0". A
  // branch without activities leaves the footer idle, and its next load-more asks for the same first
  // page; a failed page with no rows leaves the footer to the failed-to-load placeholder.
  std::shared_ptr<PagedFeed> feed_ = PagedFeed::make({.pageSize = kPageSize,
                                                      .firstID = "0",
                                                      .openingID = "",
                                                      .emptyPage = PagedFeed::EmptyPage::AsksAgain,
                                                      .offersRetry = true,
                                                      .waitsWhenEmptyFails = true});
  // The page the screen opens with, which is asked for without a cursor.
};

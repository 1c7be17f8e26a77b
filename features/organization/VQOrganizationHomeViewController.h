#pragma once
// The home page of one party organisation ("VQOrganizationHomeViewController" of the storyboard
// "OrganizationHome"): a header with the avatar, names, dates, contact and QR code that shrinks as
// the list scrolls up, a bar of the tabs the server gives this organisation, and one table whose rows
// follow the current tab (statistics with two charts, leaders, superior and subordinate
// organisations, rankings, information, members). Each tab's list is requested when the tab is first
// shown and kept. Openers set `ca` and, where they know it, `organizationID`.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQOrganizationInfoProperties.h"
#include "core/ui/VQScreenNames.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/organization/VQOrganizationHomeModels.h"
#include "platform/base/Error.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"
#include "widgets/VQScrollSegmentControl.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
}  // namespace ui
class VQRefreshFooterView;

class VQOrganizationHomeViewController : public VQBaseViewController,
                                         public VQOrganizationInfoProperties,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate,
                                         public VQScrollSegmentControlDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kOrganizationHome.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kOrganizationHome.identifier;
  // The paths whose header shows the second-level layout (names, dates, contact, QR code).
  static constexpr const char* kDeptViewPath = "Orghomepage/DeptView";
  static constexpr const char* kBranchViewPath = "Orghomepage/BranchView";
  static constexpr double kHeaderHeight = 200;
  static constexpr double kBarHeight = 40;
  static constexpr double kRefreshOffset = -50;
  static void registerScreen();

  enum TabType : int64_t { kStatistics = 1, kLeaders, kUnits, kRanking, kRankingToo, kInformation, kMembers };
  using RankRecord = std::variant<VQOrganizationHomePersonalRankingCellModel, VQOrganizationHomeBranchRankingCellModel>;

  // Outlets of the layout; the constraints are constants the layout pass reads.
  std::shared_ptr<ui::View> navigationBarView;
  std::shared_ptr<ui::Button> backButton;
  std::shared_ptr<ui::ActivityIndicatorView> refreshIndicatorView;
  std::shared_ptr<ui::View> coverView;
  std::shared_ptr<ui::ImageView> avatarImageView;
  double avatarImageViewTop = 32;
  double avatarImageViewHeight = 68;
  std::shared_ptr<ui::ImageView> qrCodeImageView;
  double qrCodeWidth = 22;
  double qrCodeBottom = -22;
  double qrCodeRight = -22;
  double coverViewTop = 0;
  std::shared_ptr<ui::Label> unitLabel;
  std::shared_ptr<ui::Label> startDateLabel;
  std::shared_ptr<ui::Label> endDateLabel;
  std::shared_ptr<ui::Label> contactLabel;
  std::shared_ptr<ui::View> secondLevelUnitNameBgView;
  std::shared_ptr<ui::View> secondLevelUnitInfoBgView;
  std::shared_ptr<ui::Label> firstLevelUnitNameLabel;
  std::shared_ptr<ui::Label> firstLevelUnitAddressLabel;
  std::shared_ptr<ui::Label> firstLevelUnitPhoneLabel;
  std::shared_ptr<ui::View> firstLevelUnitInfoBgView;
  std::shared_ptr<ui::TableView> tableView;

  VQOrganizationHomeInfoModel infoModel;
  bool alreadyLoadedData = false;
  std::shared_ptr<VQScrollSegmentControl> segmentControl;
  int64_t tabsIndex = 0;
  std::optional<VQOrganizationHomeStatisticAnalysisModel> statisticAnalysisData;
  std::vector<VQOrganizationHomeLeaderCellModel> leaderArray;
  std::vector<VQOrganizationHomeUnitCellModel> childUnitArray;
  std::vector<RankRecord> rankArray;
  std::vector<VQNewsCellModel> listArray;
  std::vector<VQOrganizationHomePersonCellModel> personArray;
  int64_t selectedDataSortIndex = 1;
  bool isEmptyData = false;
  bool willRefresh = false;
  bool isPushOH = false;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void requestInfo();
  void configureHeaderView();
  void configureTableView();
  void setupSegmentControl();
  // The installed load-more footer, or none.
  std::shared_ptr<VQRefreshFooterView> footer() const;
  // The information tab's page asked for next.
  int listPageIndex() const { return newsFeed_->next().index; }
  // The current tab, or none when the menu has no entry at `tabsIndex`.
  const VQOrganizationHomeMenuItemModel* currentTab() const;
  // Whether the ranking rows start with the personal/branch switch.
  bool showsRankingSwitch() const;

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, size_t section) override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectItemAtIndex(int index) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void toQRCodeView();

 private:
  // The ranking switch: the other ranking from its first page.
  void switchRanking(int64_t index);
  // The current tab's list: the next page of a paged tab (the first while none was had), else the
  // whole list.
  void requestList();
  // The current tab again (what a pull does).
  void refreshData();
  // The tab kind its rows and loading follow: a ranking menu counts as a ranking.
  int64_t effectiveTabType(const VQOrganizationHomeMenuItemModel& tab) const;
  // The list item of the current tab (a ranking tab: the chosen ranking where the menu has it).
  const VQOrganizationHomeMenuItemModel* currentItem() const;
  void requestPage(PagedFeed& feed, const PagedFeed::Page& page);
  void handleListReply(int64_t type, const base::Value& reply);
  void handleRankingPage(const PagedFeed::Page& page, const base::Value& reply);
  void handleNewsPage(const PagedFeed::Page& page, const base::Value& reply);
  void pageFailed(PagedFeed& feed, const PagedFeed::Page& page, const base::Error& error);
  void setEmptyFor(int64_t type, bool empty);
  void setupTableFooterView(PagedFeed& feed);
  void removeFooter();
  void layoutHeader();
  std::shared_ptr<ui::TableViewCell> plainCell(ui::TableView& table, const char* identifier, bool background);

  // The two paged tabs; the footer in the table is the one of the tab shown.
  std::shared_ptr<PagedFeed> rankingFeed_ =
      PagedFeed::make({.paging = PagedFeed::Paging::PageIndex, .emptyPage = PagedFeed::EmptyPage::Ends, .offersRetry = false});
  // An empty information list ends, and its footer goes.
  std::shared_ptr<PagedFeed> newsFeed_ =
      PagedFeed::make({.paging = PagedFeed::Paging::PageIndex, .emptyPage = PagedFeed::EmptyPage::Ends, .offersRetry = false});
  // The unpaged lists on their way, by path: a list asked for twice is sent once.
  std::set<std::string> pendingPages_;
};

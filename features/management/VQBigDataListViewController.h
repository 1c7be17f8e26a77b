#pragma once
// What the big-data statistics screens share: the filter menus (year, period, and for the rankings
// the unit) loaded from the server before the list, the search strip over the menus, and the list
// paged by "page_index" against the reply's own "page_size". A screen says how many menus it has,
// where its pages come from and how their rows are kept.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/shared/VQInformationSearchBar.h"
#include "platform/base/Error.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"
#include "widgets/VQPullDownTable.h"

class VQRefreshHeaderView;
class VQRefreshFooterView;

class VQBigDataListViewController : public VQBaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public VQPullDownTableDelegate,
                                    public VQInformationSearchBarDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kTimeListPath = "Bigdata/GetTimeList";
  static constexpr const char* kDeptListPath = "Bigdata/GetDeptList";
  static constexpr const char* kAlertTitle = "提示";
  static constexpr const char* kMenuRetryMessage = "菜单信息加载失败，是否继续加载";
  static constexpr const char* kMenuFailedMessage = "菜单信息加载失败";
  static constexpr const char* kSearchImage = "Manager_搜索";
  static constexpr double kSearchStripHeight = 64;
  static constexpr double kHiddenHeight = 0.001;
  static constexpr double kMenuBarHeight = 50.001;

  // The period a list opens on: the first whose "name" contains the month's name ("%@月" in Chinese
  // numerals, so "2026年三月" in March, and in January a 十一月 listed before 一月); the first period
  // when none does; none for no periods.
  static std::optional<size_t> defaultPeriodIndex(const base::Value& periods, int month);
  // The month's name the periods are matched against (1 → 一月, 11 → 十一月).
  static std::string monthText(int month);

  // The page asked for next, from 1.
  int pageIndex() const { return feed_->next().index; }
  // As received: the year texts, the period objects, and (rankings) the unit objects.
  std::vector<base::Value> menuArray;
  std::vector<std::string> menuTitleArray;
  std::string keyword;
  std::optional<std::string> year;
  std::optional<std::string> time_id;
  std::optional<std::string> dept_id;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void loadTimeMenu();
  void loadDeptMenu();
  // False (with the alert that leaves the screen) when the menus are incomplete or one is empty.
  bool buildMenus();
  void showSearch();
  void hideSearch();
  bool isSearchShown() const { return searchShown_; }

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VQPullDownTable>& pullDownTable() const { return pullDownTable_; }
  const std::shared_ptr<VQInformationSearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<VQRefreshHeaderView>& refreshHeader() const { return feed_->header(); }
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return feed_->footer(); }

  bool searchBarShouldChangeTextInRange(VQInformationSearchBar& bar, base::Range range,
                                        const std::string& replacement) override;

 protected:
  // 3 (year, period, unit) or 2 (year, period).
  virtual size_t menuCount() const = 0;
  virtual std::string listPath() const = 0;
  virtual std::string screenTitle() const = 0;
  virtual double tableFooterHeight() const = 0;
  // The page's parameters beyond token, page, keyword, year and period.
  virtual void addPageParameters(base::Value& parameters) const {}
  virtual void clearRows() = 0;
  // Keeps the rows of a good page; answers how many it brought.
  virtual size_t appendRows(const base::Value& reply) = 0;
  // The key of a page's rows in its reply.
  virtual const char* rowsKey() const { return "data"; }
  virtual void registerCells(ui::TableView& tableView) {}
  // A bar of the screen's own between the menus and the list (the rankings' kind buttons).
  virtual std::shared_ptr<ui::View> accessoryBar() { return nullptr; }
  // Whether a good page dismisses the progress overlay.
  virtual bool dismissesProgressOnPage() const { return false; }
  // The first page with the filters now chosen, once the refresh header is there. A menu or kind
  // chosen while a page loads asks again (the page under way is for the old choice, and its
  // reply is dropped); a search or its end while a page loads asks nothing, so the keyword's
  // page, whose keyboard going away ends the search, stands.
  enum class Refresh { ForChoice, ForSearch };
  void beginRefreshing(Refresh why);

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void handlePullDownTableViewHeightChange() override;
  void handlePullDownTableViewDidDisappear() override;
  void handlePullDownTableViewSelectItem(int item, int menu) override;
  void searchBarCancelButtonClicked(VQInformationSearchBar& bar) override;

 private:
  // The keyboard has gone, whatever put it away: the search ends as by its cancel button.
  void keyboardDidHide(const base::Notification& notification);
  // Clears the keyword and hides the strip; with `refresh`, the first page is asked for again.
  void endSearch(bool refresh);
  void menuRequestFailed(bool deptMenu);
  void menusLoaded();
  void requestPage(const PagedFeed::Page& page);
  void handlePage(const PagedFeed::Page& page, const base::Value& reply);
  void pageFailed(const PagedFeed::Page& page, const base::Error& error);

  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<VQPullDownTable> pullDownTable_;
  std::shared_ptr<ui::View> searchStrip_;
  std::shared_ptr<VQInformationSearchBar> searchBar_;
  std::shared_ptr<ui::View> accessoryBar_;
  // Paged by "page_index" against each reply's "page_size"; the header comes with the menus, a new
  // footer with each first page.
  std::shared_ptr<PagedFeed> feed_ =
      PagedFeed::make({.paging = PagedFeed::Paging::PageIndex,
                       .pageSize = 0,  // named by each reply
                       .emptyPage = PagedFeed::EmptyPage::Ends,
                       .offersRetry = true});
  base::NotificationCenter::Token keyboardDidHideToken_;
  double searchStripHeight_ = kHiddenHeight;
  double pullDownHeight_ = kMenuBarHeight;
  bool searchShown_ = false;
  // Return asked for the keyword's page and the keyboard it put away is not gone yet.
  bool searchUnderWay_ = false;
};

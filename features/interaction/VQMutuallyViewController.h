#pragma once
// The list of mutual-help questions ("VQMutuallyViewController" of the storyboard "Interaction"),
// opened by the interaction hub with the module's title: a type menu under the title, a search bar
// that takes the navigation bar's place while searching, an optional banner from the server, the
// questions 20 a page with pull-to-refresh and load-more, a publish entry that opens the question
// form, and rows that open the question detail, which reports new answers and the solved state back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/shared/VQChannelModel.h"
#include "features/shared/VQInformationSearchBar.h"
#include "features/interaction/VQMutuallyCellModel.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"
#include "widgets/VQPullDownMenu.h"

namespace base {
struct Error;
}
namespace ui {
class Button;
class ImageView;
}  // namespace ui
class VQRefreshHeaderView;
class VQRefreshFooterView;

class VQMutuallyViewController : public VQBaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public VQPullDownMenuDelegate,
                                 public VQInformationSearchBarDelegate {
 public:
  static constexpr const char* kStoryboard = "Interaction";
  static constexpr const char* kIdentifier = "VQMutuallyViewController";
  static constexpr int kPageSize = 20;

  // Views.
  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::View> topSearchView;
  double topSearchViewHeightConstraint = 0.001;
  std::shared_ptr<VQInformationSearchBar> searchBar;
  std::shared_ptr<VQPullDownMenu> pullDownMenu;  // none until the types arrive
  std::shared_ptr<ui::Button> touchBtn;

  // State.
  std::vector<VQChannelModel> channelArray;  // the usable question types, in server order
  std::vector<VQMutuallyCellModel> listArray;
  std::string backgoundImageStr;
  std::optional<std::string> keyword;
  bool isEmptyData = false;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The list's paging: its header, footer and the page asked for next.
  const std::shared_ptr<PagedFeed>& feed() const { return feed_; }
  const std::shared_ptr<VQRefreshHeaderView>& refreshHeader() const { return feed_->header(); }
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return feed_->footer(); }
  int pageIndex() const { return feed_->next().index; }

  void requestChannelData();
  // The first page, or the page that could not be had.
  void requestList();
  void titleViewClick();
  void hidePullDownMenu();
  void showSearchBar();
  void hideSearchBar();
  void search();
  void publish();
  // The type chosen in the menu, if the types have arrived.
  const VQChannelModel* currentType() const;

  void handlePullDownMenuCellClick(int row) override;
  bool searchBarShouldChangeTextInRange(VQInformationSearchBar& bar, base::Range range,
                                        const std::string& replacement) override;
  void searchBarCancelButtonClicked(VQInformationSearchBar& bar) override;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return listArray.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 private:
  void configUI();
  void setupTableView();
  void configNavigationBar();
  // Page 1 of the list as now chosen, through the refresh header.
  void reload();
  void typesArrived(const base::Value& reply);
  void requestPage(const PagedFeed::Page& page);
  void pageArrived(const PagedFeed::Page& page, const base::Value& reply);
  void pageFailed(const PagedFeed::Page& page, const base::Error& error);
  // What the overlay says of a page that could not be had: the error text while rows are listed.
  void sayFailure(const base::Error& error);
  size_t selectedTypeIndex() const;
  void setupBackgoundImage();
  void removeBackgoundImage();
  void changeArrowsStatus(bool down);
  void layOutSearch();
  // The row of the question with this id, if the list still shows it.
  VQMutuallyCellModel* rowOf(const std::string& questionId);
  void reloadRowOf(const std::string& questionId);

  // No questions show the empty footer and the next load-more asks for page 1 again; a failed page
  // ends both refresh controls, also over no rows. The footer offers the page again only under rows
  // (pageFailed): with none, the failed-to-load placeholder does.
  std::shared_ptr<PagedFeed> feed_ = PagedFeed::make({.paging = PagedFeed::Paging::PageIndex,
                                                      .pageSize = kPageSize,
                                                      .emptyPage = PagedFeed::EmptyPage::AsksAgain,
                                                      .offersRetry = false});
};

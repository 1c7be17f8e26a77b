#pragma once
// One channel of the information tab ("VQNewsListViewController" of the storyboard "Information"):
// the channel's paged news rows under at most one header decoration (banner carousel, background
// picture or a grid of shortcut buttons) chosen by the server's reply. Every row received is stored
// so that the user's read marks survive refreshes and restarts. The tab sets `model` (and the title)
// before the view loads; the first page loads with the view.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/information/VQInformationHomeModels.h"
#include "features/information/VQNewsCellRealm.h"
#include "platform/base/Error.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"
#include "widgets/RXBannerView.h"

class VQRefreshHeaderView;
class VQRefreshFooterView;

class VQNewsListViewController : public VQBaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public RXBannerViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Information";
  static constexpr const char* kIdentifier = "VQNewsListViewController";
  static constexpr int kPageSize = 20;

  // The channel: `ca` is the request path, `type` the "type" parameter, `title` the title handed to
  // detail pages and analytics.
  VQInformationTagModel model;

  void viewDidLoad() override;

  // Pull-to-refresh: the list starts over at page 1; replies still on their way are dropped.
  void refresh();
  // The next page, after the rows shown.
  void loadMore();
  // Asks again for the page that could not be had (the first while none was).
  void requestList();
  void bannerViewClickIndex(int index) override;
  void toStudyDataViewWithModel(const VQInformationHomeButtonModel& button);

  // State, for the tab and tests.
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::vector<VQNewsCellRealm>& listArray() const { return listArray_; }
  bool isEmptyData() const { return isEmptyData_; }
  int pageIndex() const { return feed_->next().index; }
  const std::shared_ptr<RXBannerView>& bannerView() const { return bannerView_; }
  const std::vector<VQInformationHomeBannerModel>& bannerArray() const { return bannerArray_; }
  const std::string& backgoundImageStr() const { return backgoundImageStr_; }
  const std::vector<VQInformationHomeButtonModel>& buttonsArray() const { return buttonsArray_; }
  const std::shared_ptr<VQRefreshHeaderView>& refreshHeader() const { return feed_->header(); }
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return feed_->footer(); }
  // The height of the header decoration now built (0 for none), as the empty placeholder needs it.
  double headerDecorationHeight() const;
  // How many times a header decoration was built (a refresh with unchanged content builds none).
  int headerBuildCount() const { return headerBuildCount_; }

  // Table.
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, size_t section) override;

  // The answer to a request of `page` (as it was requested, whatever happened since); a reply to a
  // page that is no longer the newest request changes the rows but not the paging. The reply road's
  // benchmark feeds it replies directly.
  void handleReply(const PagedFeed::Page& page, const base::Value& reply);

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void requestPage(const PagedFeed::Page& page);
  void handleFailure(const PagedFeed::Page& page, const base::Error& error);
  // What the overlay says of a page that could not be had: the error text while rows are listed.
  void sayFailure(const base::Error& error);
  void storePage(std::vector<VQNewsCellRealm>& rows);
  // Rows of these items take the records as stored and are drawn again.
  void showStored(const std::vector<VQNewsCellRealm>& records);
  void updateHeader(const base::Value& reply);
  void resetHeaderView(double height);
  void buildBannerHeader();
  void buildBackgroundHeader();
  void buildButtonHeader();
  void removeHeader();
  double buttonsContainerHeight() const;
  void openDetail(const std::string& newsID, int64_t type, std::function<void(int64_t)> addCommentBlock);
  void openWebPage(const std::string& url);

  std::shared_ptr<ui::TableView> tableView_;
  std::vector<VQNewsCellRealm> listArray_;
  bool isEmptyData_ = false;
  // An empty channel shows its placeholder and the next load-more asks for page 1 again; a page that
  // fails on an empty list leaves the failed-to-load placeholder over the refreshing header.
  std::shared_ptr<PagedFeed> feed_ = PagedFeed::make({.paging = PagedFeed::Paging::PageIndex,
                                                      .pageSize = kPageSize,
                                                      .emptyPage = PagedFeed::EmptyPage::AsksAgain,
                                                      .offersRetry = true,
                                                      .waitsWhenEmptyFails = true});
  std::shared_ptr<RXBannerView> bannerView_;
  std::vector<VQInformationHomeBannerModel> bannerArray_;
  std::string backgoundImageStr_;
  std::vector<VQInformationHomeButtonModel> buttonsArray_;
  std::shared_ptr<ui::View> headerView_;
  int headerBuildCount_ = 0;
  std::shared_ptr<ui::View> sectionHeader_;
  // The section footer and the height it was built for (0: the list has rows, no placeholder).
  std::shared_ptr<ui::View> sectionFooter_;
  double sectionFooterHeight_ = 0;
  base::NotificationCenter::Token recordsObserver_;
};

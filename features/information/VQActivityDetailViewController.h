#pragma once
// The one detail page of news and activities ("VQActivityDetailViewController" of the storyboard
// "Information"): a native header (activities only), the server-rendered body, the attachment
// section, the comment and like lists and a bottom toolbar with comment, collect and like.
// Openers fill its entry properties (VQActivityDetailProperties) before the page loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQActivityDetailProperties.h"
#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "features/information/VQActivityDetailLikeCellModel.h"
#include "features/shared/VQNewsDetailBasicModel.h"
#include "platform/base/Value.h"
#include "platform/gfx/Image.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "widgets/ImageCarousel.h"
#include "widgets/VQCarouselBar.h"
#include "widgets/PagedFeed.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VQCommentThread;

class VQActivityDetailViewController : public VQBaseViewController,
                                       public VQActivityDetailProperties,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public ui::WebViewDelegate,
                                       public services::PhotoBrowserDataSource,
                                       public services::PhotoBrowserDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kActivityDetail.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kActivityDetail.identifier;
  static constexpr int kPageSize = 10;  // of the like list

  // The attachment section's seam: called whenever the page wants its attachments (after the body
  // finished or failed). The attachment section installs it; without it nothing is requested.
  static std::function<void(VQActivityDetailViewController&)>& requestFileDataHook();
  // A view the attachment section places between the body and the lists (none: no room taken).
  void setAttachmentView(std::shared_ptr<ui::View> view);
  const std::shared_ptr<ui::View>& attachmentView() const { return attachmentView_; }

  // Page state.
  std::optional<VQNewsDetailBasicModel> basicModel;
  int64_t viewType = 0;  // 0 news without like list, 1 news with like list, 2 activity
  int64_t currentListType = 0;  // 0 before any list, 1 comments, 2 likers
  // The comment list: its rows, sort, paging, reply target and sending.
  std::shared_ptr<VQCommentThread> commentThread;
  // The like list and its paging; its footer takes the comment thread's place while it shows.
  std::vector<VQActivityDetailLikeCellModel> likeRows;
  std::shared_ptr<PagedFeed> likeFeed = PagedFeed::make({.paging = PagedFeed::Paging::PageIndex,
                                                         .pageSize = kPageSize,
                                                         .emptyPage = PagedFeed::EmptyPage::AsksAgain,
                                                         .offersRetry = true});

  // Views.
  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::View> tableHeaderView;
  std::shared_ptr<ui::View> titleHeader;
  std::shared_ptr<ui::WebView> webView;
  std::shared_ptr<ui::Label> titleLabel, sourceLabel, publishDateLabel;
  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<ui::Button> subscribeButton, titleInfoButton;
  std::shared_ptr<ImageCarousel> bannerView;
  std::shared_ptr<VQCarouselBar> bannerBottomView;
  // The bar's labels and video mark.
  std::shared_ptr<ui::Label> currentImageIndexLabel, totalImageCountLabel;
  std::shared_ptr<ui::ImageView> videoIcon;
  // What the carousel was given: with a video, the cover with the play mark first once it has loaded.
  std::vector<ImageCarousel::Entry> bannerImages;
  // The addresses of the carousel's picture entries, in its order: the browser opens on exactly
  // these, so a carousel index and a browser index name the same picture.
  std::vector<std::string> bannerPictureAddresses;
  // The photos of the browser last opened.
  std::vector<services::BrowserPhoto> photos;
  gfx::ImagePtr composedVideoCover;
  double avatarImageViewWidthConstraint = 0, avatarAndSourceSpaceConstraint = 0;
  double subscribeButtonWidthConstraint = 0, subscribeAndSourceSpaceConstraint = 0;
  // Section header: the two tabs (the sort switch is the comment thread's).
  std::shared_ptr<ui::View> commentHeader;
  std::shared_ptr<ui::Button> commentListButton, likeListButton;
  std::shared_ptr<ui::Label> commentNameLabel, likeNameLabel, commentNumLabel, likeNumLabel;
  std::shared_ptr<ui::View> commentListLine, likeListLine;
  // Toolbar.
  std::shared_ptr<ui::View> bottomToolView;
  std::shared_ptr<ui::Button> commentButton, checkCommentButton, collectButton, likeButton;
  double bottomToolViewSpaceConstraint = -50;
  double checkCommentWidthConstraint = 0, collectWidthConstraint = 0;
  double likeButtonWidthConstraint = 0, likeButtonRightSpaceConstraint = 15;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // Loading.
  void requestBasicData();
  void makeViewType();
  // The comment thread's requests, once the page kind is known.
  void configureCommentRequests();
  void creatTableHeaderView();
  void refreshTitleHeader(bool rebuildBanner);
  // The web view as high as its page ("document.body.scrollHeight"), the header under it.
  void fitWebViewToPage(ui::WebView& web);

  // Lists.
  void commentListButtonClick();
  void requestLikeListData(const PagedFeed::Page& page);
  void refreshMiddleToolBar(int64_t n);
  void setMiddleToolAllButtonEnable(bool enable);

  // Toolbar and item actions.
  void refreshToolBar();
  VQActivityDetailLikeCellModel getActivityDetailLikeModel() const;
  void checkCommentBtnClick();
  void subscribeButtonClick();
  void titleInfoButtonClick();

  // Carousel and photo browser. With a video, entry 0 is the video and picture j is entry j + 1.
  void bannerDidSelectItemAtIndex(size_t index);
  void bannerDidScrollToIndex(size_t index);
  void showPhotoBrowser(const std::vector<std::string>& addresses, size_t start);
  size_t numberOfPhotosInPhotoBrowser(services::PhotoBrowser& browser) override;
  std::optional<services::BrowserPhoto> photoAtIndex(services::PhotoBrowser& browser, size_t index) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // Web body.
  bool shouldStartLoadWithRequest(ui::WebView& webView, const std::string& url) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const base::Error& error) override;
  void webViewContentHeightDidChange(ui::WebView& webView) override;

  // Table.
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void likeListButtonClick();
  void collectBtnClick();
  void likeButtonClick();

 private:
  std::string path(const char* news, const char* activity) const;
  base::Value parameters() const;
  void buildViews();
  void buildSectionHeader();
  void buildCommentThread();
  void layoutTableHeader();
  void layOutTabs();
  void setBannerEntries();
  void handleLikePage(const PagedFeed::Page& page, const base::Value& reply);
  void handleLikeFailure(const PagedFeed::Page& page, const base::Error& error);
  void commentPageArrived();
  void commentSent(const std::string& count);
  void revealToolbar();
  // The list's load-more footer in the table; it loads only while a list is on show.
  void installListFooter(const std::shared_ptr<PagedFeed>& feed);
  void footerAsked(PagedFeed& feed);
  void collectNews();
  void likeNews();
  void likeToggled();
  void subscribeRequest();

  std::shared_ptr<ui::View> attachmentView_;
  std::shared_ptr<ui::ImageView> videoCoverView_;
  size_t bannerIndex_ = 0;
};

/*
 * Drives the news and activity detail page. viewDidLoad builds the table, the headers, the section
 * tabs, the comment thread and the toolbar, then requests the item. A successful reply sets
 * basicModel and derives viewType from it. It then points the comment thread at the news or
 * activity endpoints and builds the table header: the native title header, for activities only,
 * followed by the web body. When the web body finishes or fails, the page sizes it, refreshes the
 * toolbars and calls the attachment hook; a finished body also starts the comment list sorted by
 * time. layoutTableHeader stacks the title header, the body and the attachment view, and re-sets
 * the table header after each height change.
 */
#include "features/information/VQActivityDetailViewController.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQAnimationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/text/NSDateCategory.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "core/ui/theme/VQImage.h"
#include "core/ui/theme/VQImageScale.h"
#include "features/information/VQActivityDetailLikeTableViewCell.h"
#include "features/shared/VQCommentThread.h"
#include "features/shared/VQDetailToolbar.h"
#include "platform/base/Background.h"
#include "platform/base/Date.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/services/Analytics.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

// Every frame on this page is laid out against the main screen's width.
double screenWidth() { return ui::Screen::main().bounds().width(); }

using VQDetailToolbar::addSubview;

}  // namespace

// The hook is a function-local static, so every page shares it, and it stays empty until something
// assigns it. Callers test it before calling.
std::function<void(VQActivityDetailViewController&)>& VQActivityDetailViewController::requestFileDataHook() {
  static std::function<void(VQActivityDetailViewController&)> hook;
  return hook;
}

// Only viewType 2 picks the activity path; 0 and 1 both pick the news path. Before makeViewType
// has run, the default 0 therefore yields news paths.
std::string VQActivityDetailViewController::path(const char* news, const char* activity) const {
  return viewType == 2 ? activity : news;
}

// Every request carries the user's token, sent as an empty string when there is none.
base::Value VQActivityDetailViewController::parameters() const {
  base::Value params = base::Value::object();
  params["token"] = VQUserHelper::sharedInstance().token().value_or("");
  return params;
}

// Opening ----------------------------------------------------------------------------------------

void VQActivityDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(titleString.empty() ? "详情" : titleString);
  likeRows.clear();
  buildViews();
  requestBasicData();
}

void VQActivityDetailViewController::buildViews() {
  const double width = screenWidth();
  auto me = sharedThis<VQActivityDetailViewController>();
  tableView = VQDetailToolbar::table(*view(), me, me);
  // The nib factory is registered before the table registers the identifier, so the table can make
  // rows from it.
  VQActivityDetailLikeTableViewCell::registerNib();
  tableView->registerNib(VQActivityDetailLikeTableViewCell::kNibName, VQActivityDetailLikeTableViewCell::kNibName);
  // The table was just added to the view, so the placeholder is raised back above it.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());

  tableHeaderView = std::make_shared<ui::View>();
  // The header stays nearly flat until the item arrives and creatTableHeaderView fills it.
  tableHeaderView->setFrame({0, 0, width, 0.001});
  tableView->setTableHeaderView(tableHeaderView);

  // Native header.
  titleHeader = std::make_shared<ui::View>();
  titleHeader->setBackgroundColor(gfx::Color::whiteColor());
  // The carousel starts zero high; refreshTitleHeader gives it the banner height.
  bannerView = std::make_shared<ImageCarousel>(gfx::Rect{0, 0, width, 0});
  bannerView->setBackgroundColor(gfx::Color::whiteColor());
  titleHeader->addSubview(bannerView);
  bannerBottomView = std::make_shared<VQCarouselBar>();
  // These fields point at the bar's own labels and mark rather than at separate views.
  currentImageIndexLabel = bannerBottomView->currentImageIndexLabel();
  totalImageCountLabel = bannerBottomView->totalImageCountLabel();
  videoIcon = bannerBottomView->videoIcon();
  titleLabel = addSubview<ui::Label>(titleHeader);
  titleLabel->setFont(gfx::Font::boldSystemFont(20));
  titleLabel->setTextColor(VQColor::color333());
  titleLabel->setNumberOfLines(0);
  avatarImageView = addSubview<ui::ImageView>(titleHeader);
  avatarImageView->layer().cornerRadius = 17;
  avatarImageView->setClipsToBounds(true);
  sourceLabel = addSubview<ui::Label>(titleHeader);
  sourceLabel->setFont(VQFont::describeFont());
  sourceLabel->setTextColor(VQColor::color666());
  sourceLabel->setNumberOfLines(0);
  publishDateLabel = addSubview<ui::Label>(titleHeader);
  publishDateLabel->setFont(VQFont::describeFont());
  publishDateLabel->setTextColor(VQColor::color666());
  publishDateLabel->setNumberOfLines(1);
  subscribeButton = addSubview<ui::Button>(titleHeader);
  subscribeButton->setImageNamed("information_icon_关注-按下", ui::ControlStateHighlighted);
  subscribeButton->addAction(ui::ControlEventTouchUpInside, guarded<VQActivityDetailViewController>(
                                                                [](VQActivityDetailViewController& page, ui::Control&) {
                                                                  page.subscribeButtonClick();
                                                                }));
  titleInfoButton = addSubview<ui::Button>(titleHeader);
  titleInfoButton->addAction(ui::ControlEventTouchUpInside, guarded<VQActivityDetailViewController>(
                                                                [](VQActivityDetailViewController& page, ui::Control&) {
                                                                  page.titleInfoButtonClick();
                                                                }));

  // Order matters here: buildCommentThread adds the sort switch to commentHeader, so the section
  // header must exist first.
  buildSectionHeader();
  buildCommentThread();
  installListFooter(commentThread->feed());

  // Bottom toolbar, out of view until the first comment page.
  bottomToolView = VQDetailToolbar::make(*view(), bottomToolViewSpaceConstraint);
  commentButton = VQDetailToolbar::button(*bottomToolView, "写评论...");
  checkCommentButton = VQDetailToolbar::button(*bottomToolView, "0");
  collectButton = VQDetailToolbar::button(*bottomToolView, "收藏");
  likeButton = VQDetailToolbar::button(*bottomToolView, "赞");
  // Each of the three toolbar buttons is wired to one member function through bind. The table of
  // pairs keeps the three wirings identical.
  const std::pair<std::shared_ptr<ui::Button>, void (VQActivityDetailViewController::*)()> actions[] = {
      {checkCommentButton, &VQActivityDetailViewController::checkCommentBtnClick},
      {collectButton, &VQActivityDetailViewController::collectBtnClick},
      {likeButton, &VQActivityDetailViewController::likeButtonClick}};
  for (const auto& [button, click] : actions) {
    button->addAction(ui::ControlEventTouchUpInside,
                      [tap = bind(click)](ui::Control&) { tap(); });
  }
}

void VQActivityDetailViewController::buildSectionHeader() {
  const double width = screenWidth();
  commentHeader = std::make_shared<ui::View>();
  commentHeader->setFrame({0, 0, width, 35});
  commentHeader->setBackgroundColor(gfx::Color::whiteColor());
  commentHeader->setHidden(true);
  // Builds one tab (button, name, count label and underline) inside commentHeader and writes the
  // views back through the reference parameters. The lambda captures by reference and is only
  // called synchronously here.
  auto tab = [&](std::shared_ptr<ui::Button>& button, std::shared_ptr<ui::Label>& name, std::shared_ptr<ui::Label>& num,
                 std::shared_ptr<ui::View>& line, const char* title, void (VQActivityDetailViewController::*click)()) {
    button = addSubview<ui::Button>(commentHeader);
    name = addSubview<ui::Label>(commentHeader);
    name->setFont(VQFont::titleFont());
    name->setText(title);
    num = addSubview<ui::Label>(commentHeader);
    num->setFont(VQFont::subinfoFont());
    line = addSubview<ui::View>(commentHeader);
    line->setBackgroundColor(VQColor::themeColor());
    button->addAction(ui::ControlEventTouchUpInside, [tap = bind(click)](ui::Control&) { tap(); });
  };
  tab(commentListButton, commentNameLabel, commentNumLabel, commentListLine, "评论",
      &VQActivityDetailViewController::commentListButtonClick);
  tab(likeListButton, likeNameLabel, likeNumLabel, likeListLine, "赞", &VQActivityDetailViewController::likeListButtonClick);
  // Runs after both tabs exist, because it positions both of them.
  layOutTabs();
}

void VQActivityDetailViewController::buildCommentThread() {
  commentThread = VQCommentThread::make(tableView);
  // The switch sits 95 points from the right edge and is 80 wide, which leaves a 15-point margin.
  // On a 375-point screen its x is 280.
  commentThread->sortSwitch->setFrame({screenWidth() - 95, 5, 80, 25});
  commentHeader->addSubview(commentThread->sortSwitch);
  commentThread->events = {.sortByHot = "Experience_Information_Detail_SortByHot",
                           .sortByTime = "Experience_Information_Detail_SortByTime",
                           .likeTap = "Experience_Information_Detail_CellLikeButtonClick",
                           .liked = "Statistics_Information_Detail_LikeComment",
                           .sent = "Statistics_Information_Detail_PublishComment"};
  using Page = VQActivityDetailViewController;
  auto& hooks = commentThread->hooks;
  hooks.answered = guarded<Page>([](Page& page) { page.setMiddleToolAllButtonEnable(true); });
  hooks.failed = guarded<Page>([](Page& page) { page.commentThread->showEmptyPrompt(false, 0); });
  hooks.willShowPage = guarded<Page>([](Page& page, const base::Value&) { page.commentPageArrived(); });
  // While the sort changes, the middle toolbar buttons are disabled and both bars refreshed. The
  // answered hook re-enables them when the reply arrives.
  hooks.sortChanging = guarded<Page>([](Page& page) {
    page.setMiddleToolAllButtonEnable(false);
    page.refreshMiddleToolBar(1);
    page.refreshToolBar();
  });
  // Returns false while the like list (type 2) is on show, and also false once the page is gone.
  hooks.showing = guardedOr<Page>(false, [](Page& page) { return page.currentListType != 2; });
  hooks.count = guardedOr<Page>(std::string(), [](Page& page) {
    // Before the item has arrived the count is an empty string.
    return page.basicModel ? page.basicModel->commentCount.value_or("") : std::string();
  });
  hooks.sent = bind(&VQActivityDetailViewController::commentSent);
  // The like list's paging loads through requestLikeListData.
  likeFeed->load = bind(&VQActivityDetailViewController::requestLikeListData);
  // A comment's answer keeps the page until it has run, so that the opener hears of the new count.
  hooks.keepAlive = guardedOr<Page>(std::shared_ptr<const void>(),
                                    [](Page& page) -> std::shared_ptr<const void> { return page.sharedThis<Page>(); });
}

void VQActivityDetailViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  // Appearing attaches the comment thread to the comment button, and disappearing detaches it, so
  // the two always come in pairs.
  commentThread->attach(commentButton);
}

void VQActivityDetailViewController::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  commentThread->detach();
}

// Item data ----------------------------------------------------------------------------------------

void VQActivityDetailViewController::requestBasicData() {
  // Failure paths hide the indicator here. On success it stays up until the web body finishes or
  // fails.
  showActivityIndicatorViewInView();
  base::Value params = parameters();
  params["id"] = newsID;
  // newsOrActivityType 1 posts to the news endpoint and 2 to the activity endpoint. Any other
  // value posts to an empty endpoint.
  const std::string endpoint = newsOrActivityType == 1 ? "News/Detail" : newsOrActivityType == 2 ? "Activities/Detail" : "";
  // The answer keeps the page until it has run.
  VQNetworking::sharedInstance().POST(
      endpoint, params,
      [page = sharedThis<VQActivityDetailViewController>()](const VQNetworking::Task&, const base::Value& reply) {
        // Any code other than 200 counts as a failure and shows the server's "msg". The captured
        // shared pointer keeps the page alive until this reply has run.
        if (base::intValue(reply, "code") != 200) {
          page->hideActivityIndicatorViewInView();
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        if (page->emptyDataView()) page->emptyDataView()->hide();
        page->basicModel = base::modelFromDictionary<VQNewsDetailBasicModel>(reply);
        // makeViewType must run before configureCommentRequests, because path() reads viewType.
        // creatTableHeaderView runs last and needs both.
        page->makeViewType();
        page->configureCommentRequests();
        page->creatTableHeaderView();
      },
      [page = sharedThis<VQActivityDetailViewController>()](const VQNetworking::Task&, const base::Error& error) {
        page->hideActivityIndicatorViewInView();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
        if (auto placeholder = page->emptyDataView()) {
          // A tap on the failure placeholder re-runs this same request.
          placeholder->singleTapRecognizerBlock = page->bind(&VQActivityDetailViewController::requestBasicData);
          placeholder->showFailedToLoad();
        }
      });
}

// For news, isHaveLikeList 0 or 1 sets viewType; any other value, or a missing model, leaves it as
// it was. Activities always become 2.
void VQActivityDetailViewController::makeViewType() {
  if (newsOrActivityType == 1) {
    if (!basicModel) return;
    if (basicModel->isHaveLikeList == 0) viewType = 0;
    else if (basicModel->isHaveLikeList == 1) viewType = 1;
  } else if (newsOrActivityType == 2) {
    viewType = 2;
  }
}

void VQActivityDetailViewController::configureCommentRequests() {
  auto& requests = commentThread->requests;
  requests.list = path("News/CmtList", "Activities/CmtList");
  requests.send = path("News/CommentNews", "Activities/CommentAct");
  requests.like = path("News/CmtPraise", "Activities/CmtPraise");
  requests.item = {{"id", newsID}};
}

void VQActivityDetailViewController::creatTableHeaderView() {
  const double width = screenWidth();
  // Only activities show the native title header. Otherwise it is hidden and nearly flat, so the
  // body starts at the top.
  if (viewType == 2 && basicModel) {
    titleHeader->setHidden(false);
    // Fills the model's heights, which the frames here and in refreshTitleHeader read.
    basicModel->configHeights(width, basicModel->publisherLineWidth(width));
    titleHeader->setFrame({0, 0, width, basicModel->titleHeaderHeight});
    refreshTitleHeader(true);
  } else {
    titleHeader->setHidden(true);
    titleHeader->setFrame({0, 0, width, 0.001});
  }
  webView = std::make_shared<ui::WebView>();
  webView->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(sharedThis<VQActivityDetailViewController>()));
  webView->setBackgroundColor(gfx::Color::clearColor());
  webView->setOpaque(false);
  VQDetailToolbar::scrollWithTable(*webView);
  base::Value query = parameters();
  query["id"] = newsID;
  // The body's address carries the token and the id. When no address can be built, the page takes
  // the same path as a failed load, so the attachment hook still runs.
  const auto url = VQGetUrlFormat::getURLWithURLPath(query, viewType == 2 ? "Activities/WebDetail" : "News/WebDetail");
  // This y is provisional: fitWebViewToPage and didFailLoadWithError move the body under
  // titleHeader's actual height.
  webView->setFrame({0, basicModel ? basicModel->titleHeaderHeight : 0, width, 0.01});
  tableHeaderView->addSubview(titleHeader);
  tableHeaderView->addSubview(webView);
  // At first the header is only as tall as the title header; the body's height is added once it
  // has loaded.
  tableHeaderView->setFrame({0, 0, width, titleHeader->frame().height()});
  tableView->setTableHeaderView(tableHeaderView);
  if (url) {
    webView->loadRequest(*url);
  } else {
    didFailLoadWithError(*webView, base::Error("VQActivityDetail", -1, "bad body address"));
  }
}

void VQActivityDetailViewController::refreshTitleHeader(bool rebuildBanner) {
  if (!basicModel) return;
  const auto& m = *basicModel;
  const double width = screenWidth();
  titleLabel->setText(m.title.value_or(""));
  titleLabel->setFrame({15, m.bannerHeight + 10, width - 30, m.titleHeight});
  sourceLabel->setText(m.source.value_or(""));
  publishDateLabel->setText(m.publishDate.value_or(""));
  VQWebImage::setImage(avatarImageView, m.avatar.value_or(""), "information_icon_头像");
  const std::string subscribed = m.isSubscribe.value_or("");
  // Any value of isSubscribe other than "1" or "0" leaves the button's image and label unchanged.
  if (subscribed == "1") {
    subscribeButton->setImageNamed("information_icon_已关注");
    subscribeButton->setAccessibilityLabel("已关注");
  } else if (subscribed == "0") {
    subscribeButton->setImageNamed("information_icon_关注");
    subscribeButton->setAccessibilityLabel("关注");
  }

  if (rebuildBanner) {
    bannerView->setFrame({0, 0, width, m.bannerHeight});
    bannerImages.clear();
    bannerPictureAddresses.clear();
    for (const auto& entry : m.imageArray) {
      // Entries without an image are dropped from both lists, so bannerImages and
      // bannerPictureAddresses stay index-aligned until the cover is inserted.
      if (!entry.image) continue;
      bannerImages.push_back(ImageCarousel::Entry::at(*entry.image));
      bannerPictureAddresses.push_back(*entry.image);
    }
    bannerView->setPlaceholderImageName("Default_详情页-图片");
    // With a video, setBannerEntries waits for the composed cover. Without one it runs at once.
    if (m.hasVideo()) {
      // The cover with the play mark goes first once it has loaded; the carousel waits for it.
      videoCoverView_ = std::make_shared<ui::ImageView>();
      view()->addSubview(videoCoverView_);
      services::ImageLoader::shared().setImage(
          videoCoverView_, m.videoPicture.value_or(""),
          guarded<VQActivityDetailViewController>([](VQActivityDetailViewController& page, gfx::ImagePtr image) {
            // Framing the cover and drawing the play mark on it paints three bitmaps of twice the
            // carousel's size (a hundred milliseconds): on a worker. The placeholder the other
            // entries show is decoded there too, so that the carousel's rebuild finds it ready.
            const gfx::Rect frame = page.bannerView->frame();
            auto composed = std::make_shared<gfx::ImagePtr>();
            base::runInBackground(
                [composed, image, placeholder = page.bannerView->placeholderImageName(),
                 size = gfx::Size{frame.width() * 2, frame.height() * 2}] {
                  // Without its cover the video keeps entry 0 on the placeholder, so the total, the
                  // index and the taps still count it.
                  const gfx::ImagePtr shownMeanwhile = gfx::Image::named(placeholder);
                  // A missing image falls back to the placeholder. If neither is available,
                  // composed stays null.
                  const gfx::ImagePtr cover = image ? image : shownMeanwhile;
                  if (!cover) return;
                  // Fitted whole onto a clear canvas of the carousel's shape: beside a cover of
                  // another shape the carousel's own white shows.
                  auto framed = VQImage::addImage(gfx::Image::named("information_播放按钮"),
                                                  VQImageScale::scaleToSize(cover, size, VQImageScale::kScaleFit));
                  *composed = framed ? framed : cover;
                },
                page.guarded<VQActivityDetailViewController>([composed](VQActivityDetailViewController& page) {
                  // When this run composed nothing, the last composed cover is kept.
                  if (*composed) page.composedVideoCover = *composed;
                  // The cover goes in front, so the video is entry 0, as
                  // bannerDidSelectItemAtIndex and bannerDidScrollToIndex expect.
                  page.bannerImages.insert(page.bannerImages.begin(), ImageCarousel::Entry::picture(page.composedVideoCover));
                  page.setBannerEntries();
                }));
          }));
    } else {
      setBannerEntries();
    }
    bannerView->layoutIfNeeded();
    // The bar sits along the carousel's bottom edge at its fixed height.
    bannerBottomView->setFrame({0, bannerView->frame().height() - VQCarouselBar::kHeight, width, VQCarouselBar::kHeight});
    bannerView->addSubview(bannerBottomView);
    bannerBottomView->showIndex(1);
    // The entries the carousel holds: the pictures with an address, and the video's cover.
    bannerBottomView->showTotal(bannerPictureAddresses.size() + (m.hasVideo() ? 1 : 0));
    bannerBottomView->showVideoIcon(m.hasVideo());
  }

  // Only branch items show the avatar (35 wide with a 10-point gap). Their subscribe button is 50
  // wide with a 10-point gap when is_attn is "1", collapsed when it is "0", and unchanged
  // otherwise. Other items collapse all four widths to 0.
  if (m.isBranchItem()) {
    avatarImageViewWidthConstraint = 35;
    avatarAndSourceSpaceConstraint = 10;
    const std::string attn = m.is_attn.value_or("");
    if (attn == "1") {
      subscribeButtonWidthConstraint = 50;
      subscribeAndSourceSpaceConstraint = 10;
    } else if (attn == "0") {
      subscribeButtonWidthConstraint = 0;
      subscribeAndSourceSpaceConstraint = 0;
    }
  } else {
    avatarImageViewWidthConstraint = avatarAndSourceSpaceConstraint = 0;
    subscribeButtonWidthConstraint = subscribeAndSourceSpaceConstraint = 0;
  }
  // The source line starts 10 points below the title, which sits 10 points below the banner.
  const double lineY = m.bannerHeight + 10 + m.titleHeight + 10;
  avatarImageView->setFrame({15, lineY, avatarImageViewWidthConstraint, avatarImageViewWidthConstraint});
  avatarImageView->setHidden(avatarImageViewWidthConstraint == 0);
  // For example, on a 375-point screen with avatar and subscribe shown: sourceX = 15 + 35 + 10 =
  // 60, and sourceWidth = 375 - 15 - 50 - 10 - 60 = 240. With both collapsed, sourceX is 15 and
  // sourceWidth is 345.
  const double sourceX = 15 + avatarImageViewWidthConstraint + avatarAndSourceSpaceConstraint;
  const double sourceWidth = width - 15 - subscribeButtonWidthConstraint - subscribeAndSourceSpaceConstraint - sourceX;
  sourceLabel->setFrame({sourceX, lineY, std::max(0.0, sourceWidth), m.sourceHeight});
  publishDateLabel->setFrame({sourceX, lineY + m.sourceHeight + 5, std::max(0.0, sourceWidth), m.dateLabelHeight});
  // The button is right-aligned 15 points from the edge. At width 0 it is hidden.
  subscribeButton->setFrame({width - 15 - subscribeButtonWidthConstraint, lineY, subscribeButtonWidthConstraint, 25});
  subscribeButton->setHidden(subscribeButtonWidthConstraint == 0);
  // Covers the avatar, source and date from the left margin to the end of the source. In the
  // 375-point example above it is 60 + 240 - 15 = 285 wide.
  titleInfoButton->setFrame({15, lineY, std::max(0.0, sourceX + sourceWidth - 15), m.sourceHeight + m.dateLabelHeight});
}

// Web body -------------------------------------------------------------------------------------------

bool VQActivityDetailViewController::shouldStartLoadWithRequest(ui::WebView&, const std::string&) {
  // Every load start shows the indicator and hides the section tabs until the load finishes.
  showActivityIndicatorViewInView();
  commentHeader->setHidden(true);
  return true;
}

void VQActivityDetailViewController::layoutTableHeader() {
  const double width = screenWidth();
  double height = titleHeader->frame().height();
  if (webView) height += webView->frame().height();
  // The attachment view goes under the body and is added to the header only once. Its height is
  // its own, and it adds to the header's total.
  if (attachmentView_) {
    attachmentView_->setFrame({0, height, width, attachmentView_->frame().height()});
    if (attachmentView_->superview() != tableHeaderView) tableHeaderView->addSubview(attachmentView_);
    height += attachmentView_->frame().height();
  }
  tableHeaderView->setFrame({tableHeaderView->frame().x(), tableHeaderView->frame().y(), width, height});
  // The header is set again so the table takes up the new height, then the table reloads.
  tableView->setTableHeaderView(tableHeaderView);
  tableView->reloadData();
}

// Replacing the view removes the old one from the header, and null clears the section. Before the
// header exists, layout waits for the body.
void VQActivityDetailViewController::setAttachmentView(std::shared_ptr<ui::View> view) {
  if (attachmentView_) attachmentView_->removeFromSuperview();
  attachmentView_ = std::move(view);
  if (tableHeaderView) layoutTableHeader();
}

// The web view is as tall as its content and the table scrolls the whole page. Each resize stacks
// the header again.
void VQActivityDetailViewController::fitWebViewToPage(ui::WebView& web) {
  const double width = screenWidth();
  const double h = web.contentHeight();
  web.setFrame({0, titleHeader->frame().height(), width, h});
  web.scrollView()->setContentSize({width, h});
  layoutTableHeader();
}

void VQActivityDetailViewController::webViewContentHeightDidChange(ui::WebView& web) {
  // The page's pictures arrived after it finished: the header follows its new height.
  if (titleHeader) fitWebViewToPage(web);
}

// The body is sized first, then the toolbars and the comment list are filled and the tabs shown.
// The hook runs last, so the attachment view lands below the final body height.
void VQActivityDetailViewController::webViewDidFinishLoad(ui::WebView& web) {
  hideActivityIndicatorViewInView();
  fitWebViewToPage(web);
  refreshToolBar();
  refreshMiddleToolBar(1);
  commentThread->sortByTime();
  commentHeader->setHidden(false);
  if (auto& hook = requestFileDataHook()) hook(*this);
}

void VQActivityDetailViewController::didFailLoadWithError(ui::WebView& web, const base::Error&) {
  hideActivityIndicatorViewInView();
  VQProgressHUD::showErrorWithStatus("网页加载失败");
  // A failed body collapses to zero height so the lists follow the title header directly. The hook
  // still runs, so attachments are still requested.
  web.setFrame({0, titleHeader->frame().height(), screenWidth(), 0});
  layoutTableHeader();
  if (auto& hook = requestFileDataHook()) hook(*this);
}

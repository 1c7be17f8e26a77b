/*
 * Runs the approval detail page. `viewDidLoad` builds the views, then `requestHeader` fetches the
 * post's basic data. On success, `buildPage` lays out the native header for type 0 only and
 * `loadWebBody` loads the server page below it. The header and web view sit in `contentBgView_`,
 * whose height is recorded by `setContentHeight` and applied to the scroll view in
 * `viewDidLayoutSubviews`. The carousel, its bar and the photo browser share `bannerImages_`,
 * `pictureAddresses_` and `photos_`; a video cover, when present, takes carousel index 0 and
 * shifts every picture index up by one. Pass and reject both go through `requestOperation`, where
 * `operating_` allows only one at a time.
 */
#include "features/management/VQWorkInfoAssessmentDetailViewController.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "features/management/VQAssessmentButtons.h"
#include "core/ui/theme/VQFont.h"
#include "core/ui/theme/VQImage.h"
#include "core/ui/theme/VQImageScale.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImagePreload.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "widgets/VQPhotoBrowsing.h"

using Detail = VQWorkInfoAssessmentDetailViewController;

namespace {

// The height of a hidden header and the starting content height before any data arrives.
constexpr double kCollapsed = 0.001;
constexpr const char* kAvatarPlaceholder = "information_icon_头像";
constexpr const char* kBannerPlaceholder = "Default_详情页-图片";

// Every frame on this page is sized from the main screen's width.
double screenWidth() { return ui::Screen::main().bounds().width(); }

std::shared_ptr<ui::Label> makeLabel(const gfx::Font& font, const gfx::Color& colour, int lines) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(font);
  label->setTextColor(colour);
  label->setNumberOfLines(lines);
  return label;
}

}  // namespace

const Detail::Paths& Detail::pathsFor(int64_t type) {
  static const Paths activity{"Pending/ActDetail", "Pending/ActWebDetail", "Pending/ActPass", "Pending/ActReject"};
  static const Paths member{"Pending/PartyDetail", "Pending/PartyWebDetail", "Pending/PartyPass", "Pending/PartyReject"};
  // Only type 0 selects the activity paths; every other value, negatives included, selects the
  // member paths.
  return type == 0 ? activity : member;
}

void Detail::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("审核详情");
  view()->setBackgroundColor(gfx::Color::whiteColor());
  // `buildViews` has to run first because it creates the two buttons that `styleButtons` styles.
  buildViews();
  styleButtons();
  // The header of an activity comes with the reply: its placeholders are decoded meanwhile.
  if (type == 0) gfx::preloadNamedImages({kAvatarPlaceholder, kBannerPlaceholder});
  // The request starts only after the views exist, because the reply handler fills and lays them
  // out.
  requestHeader();
}

void Detail::buildViews() {
  const double width = screenWidth();
  // The scroll view starts at the full bounds; `viewDidLayoutSubviews` then shrinks it to end at
  // the button bar.
  pageScrollView_ = std::make_shared<ui::ScrollView>(view()->bounds());
  view()->addSubview(pageScrollView_);
  contentBgView_ = std::make_shared<ui::View>(gfx::Rect{0, 0, width, kCollapsed});
  pageScrollView_->addSubview(contentBgView_);

  titleHeader_ = std::make_shared<ui::View>(gfx::Rect{0, 0, width, kCollapsed});
  // The header stays hidden until a type 0 reply supplies its content.
  titleHeader_->setHidden(true);
  titleLabel_ = makeLabel(gfx::Font::boldSystemFont(20), VQColor::color333(), 0);
  avatarImageView_ = std::make_shared<ui::ImageView>();
  avatarImageView_->layer().cornerRadius = 17;
  avatarImageView_->setClipsToBounds(true);
  sourceLabel_ = makeLabel(VQFont::describeFont(), VQColor::color666(), 0);
  publishDateLabel_ = makeLabel(VQFont::describeFont(), VQColor::color666(), 1);
  bannerView_ = std::make_shared<ImageCarousel>();
  bannerView_->setBackgroundColor(gfx::Color::whiteColor());
  bannerBottomView_ = std::make_shared<VQCarouselBar>();
  currentImageIndexLabel_ = bannerBottomView_->currentImageIndexLabel();
  totalImageCountLabel_ = bannerBottomView_->totalImageCountLabel();
  videoIcon_ = bannerBottomView_->videoIcon();
  // The banner lives inside the title header, so it scrolls with the header and sits above the web
  // page.
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{titleLabel_, avatarImageView_, sourceLabel_,
                                                                           publishDateLabel_, bannerView_}) {
    titleHeader_->addSubview(part);
  }

  refuseButton_ = ui::Button::make();
  passButton_ = ui::Button::make();
  view()->addSubview(refuseButton_);
  view()->addSubview(passButton_);
}

void Detail::styleButtons() {
  VQAssessmentButtons::styleRefuseButton(*refuseButton_, "驳回");
  VQAssessmentButtons::stylePassButton(*passButton_, "通过");
  // Only the pass button gets a tap action here; the refuse button is linked to the reason entry
  // each time the page appears.
  passButton_->addAction(ui::ControlEventTouchUpInside, guarded<Detail>([](Detail& page, ui::Control&) { page.passRequest(); }));
}

void Detail::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  // For a 375 by 667 view, the bar starts at 617: the scroll view is 617 high and each button is
  // 187.5 wide.
  const double barTop = bounds.height() - kButtonBarHeight;
  pageScrollView_->setFrame({0, 0, bounds.width(), barTop});
  refuseButton_->setFrame({0, barTop, bounds.width() / 2, kButtonBarHeight});
  passButton_->setFrame({bounds.width() / 2, barTop, bounds.width() / 2, kButtonBarHeight});
  contentBgView_->setFrame({0, 0, bounds.width(), contentBgViewHeight_});
  // The content size follows `contentBgViewHeight_`, so a call to `setContentHeight` reaches the
  // scroll view at the next layout pass.
  pageScrollView_->setContentSize({bounds.width(), contentBgViewHeight_});
}

void Detail::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  // The reason entry lives on the window while the page shows; the refuse button opens it.
  commentView_ = VQNewsCommentView::attachToButton(
      std::static_pointer_cast<VQNewsCommentViewDelegate>(sharedThis<Detail>()), *refuseButton_);
  commentView_->setTitle("驳回理由");
  commentView_->setPlaceholder("请输入驳回理由");
}

void Detail::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  // Leaving while a pass or rejection is on its way: its answer will find no page, so the busy
  // overlay it put up ends now rather than spin over every screen after.
  if (operating_ && (isMovingFromParentViewController() || isBeingDismissed())) VQProgressHUD::dismiss();
  // The entry is detached from the same button and released, so the next `viewWillAppear` attaches
  // a new one.
  VQNewsCommentView::detachFromButton(commentView_, refuseButton_.get());
  commentView_.reset();
}

void Detail::requestHeader() {
  showActivityIndicatorViewInView();
  base::Value parameters = base::Value::object();
  // Without a token, an empty string is sent.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["id"] = workId;
  // The callbacks hold a strong reference, so the page stays alive until the reply or error
  // arrives.
  auto self = sharedThis<Detail>();
  VQNetworking::sharedInstance().POST(
      pathsFor(type).header, parameters,
      [self](const VQNetworking::Task&, const base::Value& reply) {
        self->hideActivityIndicatorViewInView();
        // Any code other than 200 shows the server's message and builds nothing: no header and no
        // web page.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // The model is reset before mapping, so a field missing from this reply cannot keep an
        // earlier value.
        self->basicModel_ = VQNewsDetailBasicModel{};
        base::mapModel(*self->basicModel_, reply);
        self->buildPage();
      },
      [self](const VQNetworking::Task&, const base::Error& error) {
        self->hideActivityIndicatorViewInView();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

double Detail::headerHeight() const { return titleHeader_->frame().height(); }

void Detail::buildPage() {
  const double width = screenWidth();
  if (type == 0 && basicModel_) {
    // Computes the heights that the frame below and `fillHeader` read. Branch items leave room for
    // the avatar: on a 375-wide screen the width is 300 instead of 345.
    basicModel_->configHeights(width, basicModel_->isBranchItem() ? width - 75 : width - 30);
    titleHeader_->setHidden(false);
    titleHeader_->setFrame({0, 0, width, basicModel_->titleHeaderHeight});
    fillHeader();
  } else {
    titleHeader_->setHidden(true);
    titleHeader_->setFrame({0, 0, width, kCollapsed});
  }
  // The header is added once, even if `buildPage` runs again.
  if (!titleHeader_->superview()) contentBgView_->addSubview(titleHeader_);
  loadWebBody();
  // The content covers only the header for now; `fitWebViewToPage` adds the page's height once it
  // loads.
  setContentHeight(headerHeight());
}

void Detail::fillHeader() {
  const auto& m = *basicModel_;
  const double width = screenWidth();
  const bool avatar = m.isBranchItem();
  // With an avatar, the 35-point image and 10-point gap move the source and date labels from x 15
  // to x 60.
  const double avatarWidth = avatar ? 35 : 0;
  const double avatarGap = avatar ? 10 : 0;
  // The labels are stacked from the top. With titleHeight 48, sourceHeight 17 and dateLabelHeight
  // 15, the title sits at 12, the source at 72, the date at 92 and the banner at 122.
  double y = 12;
  titleLabel_->setText(m.title.value_or(""));
  titleLabel_->setFrame({15, y, width - 30, m.titleHeight});
  y += m.titleHeight + 12;
  avatarImageView_->setFrame({15, y, avatarWidth, avatarWidth});
  avatarImageView_->setHidden(!avatar);
  VQWebImage::setImage(avatarImageView_, m.avatar.value_or(""), kAvatarPlaceholder);
  sourceLabel_->setText(m.source.value_or(""));
  sourceLabel_->setFrame({15 + avatarWidth + avatarGap, y, width - 30 - avatarWidth - avatarGap, m.sourceHeight});
  y += m.sourceHeight + 3;
  publishDateLabel_->setText(m.publishDate.value_or(""));
  publishDateLabel_->setFrame({15 + avatarWidth + avatarGap, y, width - 30, m.dateLabelHeight});
  y += m.dateLabelHeight + 15;

  bannerView_->setFrame({0, y, width, m.bannerHeight});
  bannerView_->setPlaceholderImageName(kBannerPlaceholder);
  bannerImages_.clear();
  pictureAddresses_.clear();
  for (const auto& entry : m.imageArray) {
    // Entries without an address are skipped, so `bannerImages_` and `pictureAddresses_` stay
    // index-aligned until a cover is added.
    if (!entry.image) continue;
    bannerImages_.push_back(ImageCarousel::Entry::at(*entry.image));
    pictureAddresses_.push_back(*entry.image);
  }
  if (m.hasVideo()) {
    // The cover with the play mark goes first once it has loaded.
    videoCoverView_ = std::make_shared<ui::ImageView>();
    view()->addSubview(videoCoverView_);
    services::ImageLoader::shared().setImage(
        videoCoverView_, m.videoPicture.value_or(""), guarded<Detail>([](Detail& page, gfx::ImagePtr image) {
          // If the cover cannot load, the carousel's placeholder image takes its place.
          gfx::ImagePtr cover = image ? image : gfx::Image::named(page.bannerView_->placeholderImageName());
          gfx::ImagePtr shown = cover;
          if (cover) {
            const gfx::Rect frame = page.bannerView_->frame();
            // The cover is scaled to twice the banner's frame before the play mark is drawn on: a
            // 375 by 200 banner gives a 750 by 400 canvas.
            auto canvas = VQImageScale::scaleToSize(cover, {frame.width() * 2, frame.height() * 2}, 0);
            auto composed = VQImage::addImage(gfx::Image::named("information_播放按钮"), canvas);
            // If drawing the play mark fails, the plain cover is shown.
            if (composed) shown = composed;
          }
          // The cover goes in front, which is why index 0 means the video in
          // `bannerDidSelectItemAtIndex` and `bannerDidScrollToIndex`.
          page.bannerImages_.insert(page.bannerImages_.begin(), ImageCarousel::Entry::picture(shown));
          page.setBannerEntries();
        }));
  } else {
    // Without a video the entries are set at once; with one, they are set only when the cover
    // callback runs.
    setBannerEntries();
  }
  // The bar covers the bottom `VQCarouselBar::kHeight` of the banner.
  bannerBottomView_->setFrame({0, m.bannerHeight - VQCarouselBar::kHeight, width, VQCarouselBar::kHeight});
  bannerView_->addSubview(bannerBottomView_);
  // The bar counts from 1, while the carousel counts from 0.
  bannerBottomView_->showIndex(1);
  // The entries the carousel holds: the pictures with an address, and the video's cover.
  bannerBottomView_->showTotal(pictureAddresses_.size() + (m.hasVideo() ? 1 : 0));
  bannerBottomView_->showVideoIcon(m.hasVideo());
}

void Detail::setBannerEntries() {
  bannerView_->setEntries(bannerImages_);
  // Each new set of entries starts again from the first page.
  bannerIndex_ = 0;
  // The page follows the carousel's scrolling so it can update the bar through
  // `scrollViewDidScroll`.
  bannerView_->scrollView()->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedThis<Detail>()));
  const auto& pages = bannerView_->pages();
  for (size_t i = 0; i < pages.size(); ++i) {
    pages[i]->setUserInteractionEnabled(true);
    pages[i]->setAccessibilityLabel("banner " + std::to_string(i + 1));
    // Each page captures its own index by value and forwards taps with it.
    pages[i]->setTapAction(guarded<Detail>([i](Detail& page) { page.bannerDidSelectItemAtIndex(i); }));
  }
  // `setEntries` may have put pages above the bar, so the bar is raised again.
  if (bannerBottomView_->superview()) bannerView_->bringSubviewToFront(bannerBottomView_.get());
}

void Detail::bannerDidScrollToIndex(size_t index) {
  bannerIndex_ = index;
  // With a video, the video mark shows only while the cover page (index 0) is on screen.
  if (basicModel_ && basicModel_->hasVideo()) bannerBottomView_->showVideoIcon(index == 0);
  bannerBottomView_->showIndex(index + 1);
}

void Detail::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (!bannerView_ || &scrollView != bannerView_->scrollView().get()) return;
  // The bar is updated only when a nearest page exists and differs from the current index.
  const auto index = VQPhotoBrowsing::nearestPage(scrollView, bannerView_->pages().size());
  if (index && *index != bannerIndex_) bannerDidScrollToIndex(*index);
}

void Detail::bannerDidSelectItemAtIndex(size_t index) {
  if (!basicModel_) return;
  const bool video = basicModel_->hasVideo();
  if (video && index == 0) {
    VQPhotoBrowsing::playVideo(*this, basicModel_->videoUrl.value_or(""));
    return;
  }
  // With a video, tapping index 3 opens the browser at picture 2; without one, the browser starts
  // at the tapped index.
  const size_t start = video ? index - 1 : index;
  // With no pictures, no browser is opened.
  if (pictureAddresses_.empty()) return;
  photos_.clear();
  // The browser's photos are rebuilt from the addresses on every tap.
  for (const auto& address : pictureAddresses_) photos_.push_back(services::BrowserPhoto::withURL(address));
  auto browser = VQPhotoBrowsing::photoBrowser(sharedThis<Detail>(), start);
  browser->setDelegate(std::static_pointer_cast<services::PhotoBrowserDelegate>(sharedThis<Detail>()));
  if (auto navigation = navigationController()) navigation->pushViewController(browser, true);
}

size_t Detail::numberOfPhotosInPhotoBrowser(services::PhotoBrowser&) { return photos_.size(); }

std::optional<services::BrowserPhoto> Detail::photoAtIndex(services::PhotoBrowser&, size_t index) {
  if (index >= photos_.size()) return std::nullopt;
  return photos_[index];
}

void Detail::loadWebBody() {
  const double width = screenWidth();
  // A previous web view is removed before a new one replaces it.
  if (webView_) webView_->removeFromSuperview();
  // The web view starts just below the header, 0.01 high; `fitWebViewToPage` grows it to the
  // height of its page.
  webView_ = std::make_shared<ui::WebView>(gfx::Rect{0, headerHeight(), width, 0.01});
  webView_->setDelegate(sharedThis<Detail>());
  webView_->setBackgroundColor(gfx::Color::clearColor());
  webView_->setOpaque(false);
  webView_->scrollView()->setBounces(false);
  webView_->scrollView()->setShowsHorizontalScrollIndicator(false);
  // The web view's own scrolling is off; since it is made as tall as its page, the page scroll
  // view does all the scrolling.
  webView_->scrollView()->setScrollEnabled(false);
  contentBgView_->addSubview(webView_);
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["id"] = workId;
  // The token and id are escaped into the query, so an id cannot add parameters of its own.
  const auto url = VQGetUrlFormat::getURLWithURLPath(parameters, pathsFor(type).webBody);
  if (url) {
    webView_->loadRequest(*url);
  } else {
    // A page address that cannot be built is handled the same way as a failed load.
    didFailLoadWithError(*webView_, base::Error("VQWorkInfoAssessmentDetail", -1, "bad page address"));
  }
}

void Detail::webViewDidStartLoad(ui::WebView&) { showActivityIndicatorViewInView(); }

void Detail::fitWebViewToPage(ui::WebView& web) {
  const double width = screenWidth();
  // With a 400-high header and a 1200-high page, the web view sits at y 400, 1200 high, and the
  // content becomes 1600.
  const double h = web.contentHeight();
  web.setFrame({0, headerHeight(), width, h});
  web.scrollView()->setContentSize({width, h});
  setContentHeight(h + headerHeight());
}

void Detail::webViewDidFinishLoad(ui::WebView& web) {
  hideActivityIndicatorViewInView();
  fitWebViewToPage(web);
}

void Detail::webViewContentHeightDidChange(ui::WebView& web) { fitWebViewToPage(web); }

void Detail::didFailLoadWithError(ui::WebView&, const base::Error&) {
  hideActivityIndicatorViewInView();
  VQProgressHUD::showErrorWithStatus("网页加载失败");
  // After a failure, the content shrinks back to the header alone.
  setContentHeight(headerHeight());
}

void Detail::setContentHeight(double height) {
  contentBgViewHeight_ = height;
  // The new height takes effect in `viewDidLayoutSubviews`.
  view()->setNeedsLayout();
}

// Each change is stored, so sending uses the latest text.
void Detail::commentViewChangeText(VQNewsCommentView&, const std::string& text) { refuseReason_ = text; }

void Detail::commentViewTriggerSend(VQNewsCommentView&) { refuseRequest(); }

void Detail::passRequest() {
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["id"] = workId;
  requestOperation(pathsFor(type).pass, std::move(parameters));
}

void Detail::refuseRequest() {
  const std::string reason = refuseReason_.value_or("");
  // An empty or never-entered reason shows an alert and sends nothing.
  if (reason.empty()) {
    ui::AlertView::make("", "请填写驳回理由", "确定")->show();
    return;
  }
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["id"] = workId;
  parameters["advice"] = reason;
  requestOperation(pathsFor(type).reject, std::move(parameters));
}

void Detail::requestOperation(const char* path, base::Value parameters) {
  // A second tap while one operation is on its way would pass or reject the post twice.
  if (operating_) return;
  // Set before the overlay and the request; both callbacks clear it, and `viewWillDisappear`
  // checks it.
  operating_ = true;
  VQProgressHUD::show();
  VQNetworking::sharedInstance().POST(
      path, parameters,
      // A page the officer has left ignores the answer: no word, no report to the list, no going back.
      guarded<Detail>([](Detail& page, const VQNetworking::Task&, const base::Value& reply) {
        page.operating_ = false;
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        VQProgressHUD::showSuccessWithStatus("操作成功");
        // The list's callback runs before the page leaves.
        if (page.operationResultBlock) page.operationResultBlock();
        // Only from the top: a picture opened over the page meanwhile is not the page to leave.
        if (auto navigation = page.navigationController();
            navigation && navigation->topViewController().get() == &page) {
          navigation->popViewController(true);
        }
      }),
      guarded<Detail>([](Detail& page, const VQNetworking::Task&, const base::Error& error) {
        page.operating_ = false;
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

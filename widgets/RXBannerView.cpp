/*
 * Builds a paging scroll view of n+2 pictures from the image addresses: a copy of the last
 * picture, the n pictures, then a copy of the first. Below them sits a strip with dots and a
 * title. The scroll callbacks turn the content page into the real picture index for the dots and
 * the title. After deceleration they jump from a copy to its real picture and re-arm the autoplay
 * timer, which moves one page per tick. Every frame comes from the bounds at the time reloadData
 * runs.
 */
#include "widgets/RXBannerView.h"

#include <cmath>

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CustomDotPageControl.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// Only web addresses are fetched; any other text (empty, a local path, another scheme) makes no URL.
bool isWebAddress(const std::string& text) {
  // rfind with position 0 only matches at the start, so this is a prefix test.
  if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) return false;
  for (unsigned char c : text) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Loads the picture into the view when it arrives, if the view is still there.
void loadPicture(const std::shared_ptr<ui::ImageView>& view, const std::string& address) {
  // A non-web address makes no request and leaves the view without a picture.
  if (!isWebAddress(address)) return;
  services::ImageLoader::shared().setImage(view, address);
}

}  // namespace

RXBannerView::RXBannerView(const gfx::Rect& frame) : View(frame) {}

RXBannerView::~RXBannerView() {
  // The timer would otherwise repeat for the rest of the process.
  if (autoplayTimer_) autoplayTimer_->invalidate();
}

void RXBannerView::resetScrollViewWithImagesArray(std::vector<std::string> images, bool autoplay) {
  imagesArray_ = std::move(images);
  autoplay_ = autoplay;
  reloadData();
}

void RXBannerView::reloadData() {
  // Every subview, including the strip and the copy pictures, goes before the pointers are reset,
  // so reloading never stacks old pages under new ones.
  removeAllSubviews();
  imagesScrollView_.reset();
  pageControl_.reset();
  title_.reset();
  imagesTotal_ = imagesArray_.size();
  // With no addresses nothing is built and the pointers stay empty. scrollViewDidScroll checks
  // imagesTotal_ for this case.
  if (imagesTotal_ == 0) return;
  createImagesScrollView();
  createBottomView();
}

void RXBannerView::createImagesScrollView() {
  const double width = bounds().width(), height = bounds().height();
  const size_t n = imagesTotal_;
  auto self = sharedThis<RXBannerView>();

  auto scroll = std::make_shared<ui::ScrollView>(gfx::Rect{0, 0, width, height});
  scroll->setBounces(false);
  scroll->setPagingEnabled(true);
  scroll->setDelegate(self);
  scroll->setUserInteractionEnabled(true);
  scroll->setShowsHorizontalScrollIndicator(false);
  scroll->setShowsVerticalScrollIndicator(false);
  // For example, 3 pictures at width 320 make content 5 × 320 = 1600 wide.
  scroll->setContentSize({double(n + 2) * width, height});
  scroll->setClipsToBounds(true);
  imagesScrollView_ = scroll;
  scroll->setContentOffset({0, 0});
  // Starts on page 1, the first real picture, because page 0 holds the copy of the last one.
  scroll->scrollRectToVisible({width, 0, width, height}, false);
  addSubview(scroll);

  std::vector<std::string> pages = imagesArray_;
  // front() and back() are reached only when the array is non-empty, since reloadData returns
  // early when it is empty.
  pages.insert(pages.begin(), imagesArray_.back());
  pages.push_back(imagesArray_.front());

  auto click = guarded<RXBannerView>([](RXBannerView& banner, ui::View& picture) { banner.clickImage(picture); });
  for (size_t j = 0; j < pages.size(); ++j) {
    auto picture = std::make_shared<ui::ImageView>(gfx::Rect{double(j) * width, 0, width, height});
    picture->setClipsToBounds(true);
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    // For n = 3 the five pages get tags 2, 0, 1, 2, 0, so a tap on a copy reports the real
    // picture's index.
    const size_t index = j == 0 ? n - 1 : (j == n + 1 ? 0 : j - 1);
    picture->setTag(int(index));
    loadPicture(picture, pages[j]);
    picture->setUserInteractionEnabled(true);
    picture->setTapAction(base::whileAlive(picture, [click](ui::ImageView& tapped) { click(tapped); }));
    scroll->addSubview(picture);
  }

  if (autoplay_) {
    postGuarded<RXBannerView>([](RXBannerView& banner) { banner.autoPlayScrollView(); });
  }
}

void RXBannerView::createBottomView() {
  const double width = bounds().width(), height = bounds().height();
  auto strip = std::make_shared<ui::View>(gfx::Rect{0, height - kBottomHeight, width, kBottomHeight});
  strip->setBackgroundColor(gfx::Color::blackColor().withAlpha(0.8));
  addSubview(strip);

  auto dots = std::make_shared<ui::CustomDotPageControl>();
  dots->setDotSize(kDotDiameter);
  dots->setDotSpacing(kDotSpacing);
  dots->setCurrentPageIndicatorTintColor(gfx::Color::redColor());
  dots->setPageIndicatorTintColor(gfx::Color::whiteColor().withAlpha(0.8));
  dots->setNumberOfPages(int(imagesTotal_));
  dots->setCurrentPage(0);
  // As wide as the dots with 22 pt on each side, 44 pt high, the dots centred.
  const double pages = double(imagesTotal_);
  // For example, 4 dots take 4×6 + 3×5 = 39 pt, making the control 83 pt wide.
  const double dotsWidth = pages * kDotDiameter + (pages - 1) * kDotSpacing;
  dots->setFrame({0, 0, dotsWidth + 44, 44});
  // The centre x is width − 83/2 + 8, so the control's right edge lies at width + 8.
  dots->setCenter({width - dots->frame().width() / 2 + 8, kBottomHeight / 2});
  strip->addSubview(dots);
  pageControl_ = dots;

  auto title = std::make_shared<ui::Label>(gfx::Rect{15, 0, dots->frame().x(), kBottomHeight});
  title->setTextColor(gfx::Color::whiteColor());
  title->setFont(gfx::Font::systemFont(17));
  // Only the first title is set here, matching the dots starting at page 0.
  if (!titleArray_.empty()) title->setText(titleArray_.front());
  strip->addSubview(title);
  title_ = title;
}

void RXBannerView::clickImage(ui::View& view) {
  // Only buttons and image views report a tap, and their tag carries the real index.
  if (!dynamic_cast<ui::Button*>(&view) && !dynamic_cast<ui::ImageView*>(&view)) return;
  if (auto d = delegate_.lock()) d->bannerViewClickIndex(view.tag());
}

void RXBannerView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double width = bounds().width();
  if (width <= 0 || imagesTotal_ == 0) return;
  const long n = long(imagesTotal_);
  // Rounding switches the dots once a swipe passes halfway. For example, offset 500 at width 320
  // gives 1.56, which rounds to page 2, index 1.
  const long page = std::lround(float(scrollView.contentOffset().x) / float(width));
  const long index = page == 0 ? n - 1 : (page == n + 1 ? 0 : page - 1);
  // Skips offsets outside the pages, such as a negative offset rounding to page −1.
  if (index < 0 || index >= n) return;
  if (pageControl_) pageControl_->setCurrentPage(int(index));
  if (title_ && size_t(index) < titleArray_.size()) title_->setText(titleArray_[size_t(index)]);
}

void RXBannerView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  const double width = bounds().width(), height = bounds().height();
  const double pageWidth = scrollView.frame().width();
  if (pageWidth <= 0) return;
  // On page 0 (copy of the last picture) the view jumps without animation to n×width, the real
  // last. On page n+1 (copy of the first) it jumps to width, the real first.
  const long page = long(std::trunc(scrollView.contentOffset().x / pageWidth));
  const long n = long(imagesTotal_);
  if (page == 0) {
    scrollView.scrollRectToVisible({double(n) * width, 0, width, height}, false);
  } else if (page == n + 1) {
    scrollView.scrollRectToVisible({width, 0, width, height}, false);
  }
  // Re-arming after a swipe gives a full interval before the next automatic step.
  if (autoplay_) autoPlayScrollView();
}

void RXBannerView::autoPlayScrollView() {
  // The old timer is invalidated before it is replaced, so only one repeating timer steps the
  // pages.
  if (autoplayTimer_) autoplayTimer_->invalidate();
  autoplayTimer_.reset();
  autoplayTimer_ = base::Timer::scheduled(kAutoplayInterval, true,
                                          guarded<RXBannerView>([](RXBannerView& banner, base::Timer& timer) {
                                            banner.handleImagesScrollViewTimer(timer);
                                          }));
}

void RXBannerView::handleImagesScrollViewTimer(base::Timer&) {
  auto scroll = imagesScrollView_;
  if (!scroll) return;
  const double width = bounds().width(), height = bounds().height();
  double x = scroll->contentOffset().x;
  // For example, with n = 3 at width 320, an offset of 960 (the real last picture) jumps to 0, the
  // copy of the last. The animated step then lands on 320, the real first.
  if (x == width * double(imagesTotal_)) {
    scroll->setContentOffset({0, 0});
    x = scroll->contentOffset().x;
  }
  // Each tick animates exactly one page to the right of the current offset.
  scroll->scrollRectToVisible({x + width, 0, width, height}, true);
}

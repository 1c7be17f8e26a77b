/*
 * Builds the carousel's pages into a paging scroll view and keeps the scroll offset, the page dots
 * and an optional repeating timer in step. refreshView is the one rebuild path: it clears the
 * subviews, stops autoplay, lays out count + 2 pages with a wrap copy at each end, sizes the dots
 * and, when autoplay is on, starts the timer. As the scroll view's delegate, this view gets the
 * scroll callbacks, which jump off the copies and move the dot. Page taps go to the weak delegate.
 */
#include "media/VQPhotoAlbumView.h"

#include <cmath>

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CustomDotPageControl.h"
#include "platform/ui/ImageView.h"

// Invalidates the timer so its repeating callback stops with the view.
VQPhotoAlbumView::~VQPhotoAlbumView() { stopAutoplay(); }

int64_t VQPhotoAlbumView::imagesCount() const {
  // The cover counts as one item: 4 images plus a cover gives 5 pages and 5 dots.
  return int64_t(images_.size()) + (videoCoverPath_.empty() ? 0 : 1);
}

std::shared_ptr<ui::ScrollView> VQPhotoAlbumView::imagesScrollView() {
  // Created on first use and kept, so each rebuild reuses the same scroll view and its delegate
  // link to this view.
  if (!scrollView_) {
    scrollView_ = std::make_shared<ui::ScrollView>(bounds());
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setClipsToBounds(true);
    scrollView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // Makes this view receive scrollViewDidScroll and scrollViewDidEndDecelerating, which keep the
    // dots and the wrap copies working.
    scrollView_->setDelegate(sharedThis<VQPhotoAlbumView>());
  }
  return scrollView_;
}

std::shared_ptr<ui::View> VQPhotoAlbumView::bottomView() {
  if (!bottomView_) {
    bottomView_ = std::make_shared<ui::View>();
    bottomView_->setBackgroundColor(gfx::Color::clearColor());
  }
  return bottomView_;
}

std::shared_ptr<ui::CustomDotPageControl> VQPhotoAlbumView::pageControl() {
  if (!pageControl_) {
    pageControl_ = std::make_shared<ui::CustomDotPageControl>();
    pageControl_->setDotSize(6);
    pageControl_->setDotSpacing(8);
    pageControl_->setCurrentPageIndicatorTintColor(gfx::Color::rgb255(255, 0, 0));
    pageControl_->setPageIndicatorTintColor(gfx::Color::white(1, 0.6));
  }
  return pageControl_;
}

// A timer that was invalidated but not yet released still counts as not autoplaying.
bool VQPhotoAlbumView::isAutoplaying() const { return timer_ && timer_->isValid(); }

void VQPhotoAlbumView::resetScrollViewWithImagesArray(std::vector<std::string> images, bool autoplay) {
  images_ = std::move(images);
  autoplay_ = autoplay;
  // Rebuilds at once, so a cover path must already be set by this point to appear as the first
  // page.
  refreshView();
}

void VQPhotoAlbumView::addVideoWithCoverPath(const std::string& coverPath, const std::string& videoURL) {
  // Only stores the values; nothing is shown until the next refreshView.
  videoCoverPath_ = coverPath.empty() ? "noImg.png" : coverPath;
  videoURL_ = videoURL;
}

void VQPhotoAlbumView::refreshView() {
  // Removing everything first means the bottom strip and scroll view are added back in a known
  // order, with the dots over the pages.
  removeAllSubviews();
  stopAutoplay();
  addImagesScrollView();
  addSubview(bottomView());
  pageControl()->setNumberOfPages(int(imagesCount()));
  pageControl()->setCurrentPage(0);
  bottomView()->addSubview(pageControl());
  // With 0 or 1 item there is nothing to page through, so the dots are hidden and scrolling is
  // turned off below.
  bottomView()->setHidden(imagesCount() < 2);
  imagesScrollView()->setScrollEnabled(imagesCount() > 1);
  setNeedsLayout();
}

void VQPhotoAlbumView::addImagesScrollView() {
  const double w = bounds().size.width, h = bounds().size.height;
  auto scroll = imagesScrollView();
  // The pages of an earlier rebuild go: an album rebuilt with fewer (or no) items must not keep
  // showing them.
  scroll->removeAllSubviews();
  scroll->setFrame({0, 0, w, h});
  addSubview(scroll);
  // Two extra widths hold the wrap copies. Example: 3 items at w = 320 gives 1600 wide, and
  // starting at offset 320 shows the first real item.
  scroll->setContentSize({double(imagesCount() + 2) * w, h});
  scroll->setContentOffset({w, 0}, false);

  std::vector<std::string> items = images_;
  const bool hasCover = !videoCoverPath_.empty();
  // The cover goes first, so it takes dot 0 and the images move up by one.
  if (hasCover) items.insert(items.begin(), videoCoverPath_);
  // An empty album keeps the cleared scroll view with no pages.
  if (items.empty()) return;
  const int64_t count = int64_t(items.size());

  auto click = guarded<VQPhotoAlbumView>([](VQPhotoAlbumView& self, ui::ImageView& tapped) { self.clickImage(tapped); });
  for (int64_t position = 0; position < count + 2; ++position) {
    // Position 0 holds the last item, position count + 1 holds the first, and the rest hold item
    // position − 1. With 3 items, positions 0..4 show items 2, 0, 1, 2, 0.
    const int64_t item = position == 0 ? count - 1 : position == count + 1 ? 0 : position - 1;
    const bool isCover = hasCover && item == 0;
    auto page = std::make_shared<ui::ImageView>(gfx::Rect{double(position) * w, 0, w, h});
    page->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    page->setClipsToBounds(true);
    page->setContentMode(ui::ContentMode::ScaleAspectFill);
    page->setUserInteractionEnabled(true);
    // Image pages carry their index in images_, not their page index. With a cover and images a,
    // b, image a is item 1 and gets tag 0, which is what the delegate receives.
    page->setTag(isCover ? kVideoCoverTag : int(item - (hasCover ? 1 : 0)));
    services::ImageLoader::shared().setImage(page, items[size_t(item)]);
    if (isCover) {
      // A 65 × 65 play mark centred on the cover page; its flexible margins keep it centred when
      // the page resizes.
      auto play = std::make_shared<ui::ImageView>(gfx::Rect{(w - 65) / 2, (h - 65) / 2, 65, 65});
      play->setImageNamed("playback");
      play->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin |
                                ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);
      page->addSubview(play);
    }
    page->setTapAction(base::whileAlive(page, [click](ui::ImageView& tapped) { click(tapped); }));
    scroll->addSubview(page);
  }

  if (autoplay_ && imagesCount() > 1) {
    // The start is posted rather than run here, so the timer begins after this rebuild returns.
    postGuarded<VQPhotoAlbumView>([](VQPhotoAlbumView& self) { self.autoPlayScrollView(); });
  }
}

void VQPhotoAlbumView::stopAutoplay() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void VQPhotoAlbumView::autoPlayScrollView() {
  // Restarting rather than adding keeps a single repeating timer, which resets the interval after
  // a manual swipe.
  stopAutoplay();
  timer_ = base::Timer::scheduled(
      kAutoplayInterval, true,
      guarded<VQPhotoAlbumView>([](VQPhotoAlbumView& self, base::Timer&) { self.handleImagesScrollViewTimer(); }));
}

void VQPhotoAlbumView::handleImagesScrollViewTimer() {
  auto scroll = imagesScrollView();
  const double w = bounds().size.width;
  gfx::Point offset = scroll->contentOffset();
  // On the last real item (offset w × count), the offset goes back to 0 and is then moved by one
  // width below, landing on the first real item without ever showing a copy page. With 3 items: w
  // → 2w → 3w → w.
  if (offset.x == w * double(imagesCount())) {
    offset.x = 0;
    scroll->setContentOffset(offset, false);
  }
  scroll->setContentOffset({offset.x + w, offset.y}, false);
}

void VQPhotoAlbumView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  const double w = scrollView.bounds().size.width;
  if (w <= 0) return;
  // The index truncates. Page 0 is the copy of the last item, so the view jumps to offset w ×
  // count; page count + 1 is the copy of the first item, so it jumps to w.
  const int64_t page = int64_t(scrollView.contentOffset().x / w);
  if (page == 0) {
    scrollView.setContentOffset({w * double(imagesCount()), 0}, false);
  } else if (page == imagesCount() + 1) {
    scrollView.setContentOffset({w, 0}, false);
  }
  // Restarting after each swipe delays the next automatic move by a full interval.
  if (autoplay_) autoPlayScrollView();
}

void VQPhotoAlbumView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double w = scrollView.bounds().size.width;
  if (w <= 0 || !pageControl_) return;
  // Rounding moves the dot once a page is more than half in view. Example: with 3 items and x =
  // 2.4w, c = 2 and the dot is 1; on a copy page (c = 0 or 4) the dot shows the item the copy
  // stands for.
  const int64_t c = int64_t(std::lround(scrollView.contentOffset().x / w));
  const int64_t count = imagesCount();
  int64_t dot = c - 1;
  if (c == 0) dot = count - 1;
  if (c == count + 1) dot = 0;
  pageControl_->setCurrentPage(int(dot));
}

void VQPhotoAlbumView::layoutSubviews() {
  View::layoutSubviews();
  const gfx::Size size = bounds().size;
  // The dot strip is 38 high along the bottom edge, over the pages.
  if (bottomView_) bottomView_->setFrame({0, size.height - kDotStripHeight, size.width, kDotStripHeight});
  if (pageControl_) {
    const gfx::Size dots = pageControl_->sizeThatFits({size.width, kDotStripHeight});
    // Centres the dots in the strip: width 320 and dots 50 × 6 give x = 135, y = 16.
    pageControl_->setFrame({(size.width - dots.width) / 2, (kDotStripHeight - dots.height) / 2, dots.width, dots.height});
  }
}

void VQPhotoAlbumView::clickImage(ui::View& sender) {
  auto d = delegate.lock();
  if (!d) return;
  // A button passes its tag straight through as an image index, even a tag equal to
  // kVideoCoverTag.
  if (dynamic_cast<ui::Button*>(&sender)) return d->photoAlbumClickImageAtIndex(sender.tag());
  if (!dynamic_cast<ui::ImageView*>(&sender)) return;
  // The cover page reports the stored video URL; any other image page reports its tag as set in
  // addImagesScrollView.
  if (sender.tag() == kVideoCoverTag) return d->photoAlbumClickVideo(videoURL_);
  d->photoAlbumClickImageAtIndex(sender.tag());
}

void VQPhotoAlbumView::willMoveToSuperview(ui::View* newSuperview) {
  // Leaving the view tree ends the autoplay.
  if (!newSuperview) stopAutoplay();
}

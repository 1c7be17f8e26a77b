/*
 * Shows a data source's photos one per page in a horizontally paging scroll view, with a centred
 * "n/count" counter near the bottom. reloadData builds one image view per photo and lays them side
 * by side, each a full view width. The scrolling callbacks round the offset to a page, and
 * showIndex then updates the counter and tells the delegate about a new index. A photo comes
 * either as an image or as an http(s) address that ImageLoader fetches, after which that page's
 * content mode is chosen again.
 */
#include "platform/services/PhotoBrowser.h"

#include <algorithm>
#include <cmath>

#include "platform/services/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace services {

namespace {

constexpr double kCounterHeight = 30;
constexpr double kCounterBottom = 20;
// Filling the page cuts at most this share off a picture's long side; a picture of another shape is
// shown whole.
constexpr double kMostCutToFill = 0.15;

bool startsWith(const std::string& text, const char* prefix) {
  const std::string p(prefix);
  if (text.size() < p.size()) return false;
  return std::equal(p.begin(), p.end(), text.begin(),
                    [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; });
}

}  // namespace

PhotoBrowser::PhotoBrowser(std::weak_ptr<PhotoBrowserDataSource> dataSource) : dataSource_(std::move(dataSource)) {}

bool PhotoBrowser::isFetchableAddress(const std::string& address) {
  return startsWith(address, "http://") || startsWith(address, "https://");
}

size_t PhotoBrowser::numberOfPhotos() const {
  auto source = dataSource_.lock();
  // A browser whose data source is gone has no photos.
  return source ? source->numberOfPhotosInPhotoBrowser(const_cast<PhotoBrowser&>(*this)) : 0;
}

void PhotoBrowser::setCurrentPhotoIndex(size_t index) {
  const size_t count = numberOfPhotos();
  // Clamped to the last photo: index 7 of 5 photos gives 4. Before the view loads only the index
  // is stored, and reloadData clamps it again against the rebuilt pages.
  currentIndex_ = count == 0 ? 0 : std::min(index, count - 1);
  if (pager_) showIndex(currentIndex_, true);
}

std::shared_ptr<ui::ImageView> PhotoBrowser::pageAtIndex(size_t index) const {
  return index < pages_.size() ? pages_[index] : nullptr;
}

void PhotoBrowser::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::blackColor());
  pager_ = std::make_shared<ui::ScrollView>(view()->bounds());
  pager_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  pager_->setPagingEnabled(true);
  pager_->setShowsHorizontalScrollIndicator(false);
  pager_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedThis<PhotoBrowser>()));
  view()->addSubview(pager_);

  counter_ = std::make_shared<ui::Label>();
  counter_->setTextAlignment(gfx::TextAlignment::Center);
  counter_->setTextColor(gfx::Color::whiteColor());
  view()->addSubview(counter_);
  reloadData();
}

void PhotoBrowser::reloadData() {
  if (!pager_) return;
  buildPages();
  layoutPages();
  const size_t count = pages_.size();
  currentIndex_ = count == 0 ? 0 : std::min(currentIndex_, count - 1);
  showIndex(currentIndex_, true);
}

void PhotoBrowser::buildPages() {
  for (const auto& page : pages_) page->removeFromSuperview();
  pages_.clear();
  auto source = dataSource_.lock();
  const size_t count = numberOfPhotos();
  for (size_t i = 0; i < count; ++i) {
    auto page = std::make_shared<ui::ImageView>();
    page->setContentMode(ui::ContentMode::ScaleAspectFit);
    page->setClipsToBounds(true);
    page->setUserInteractionEnabled(true);
    page->setTag(static_cast<int>(i));
    page->setAccessibilityLabel("photo " + std::to_string(i + 1));
    page->setTapAction(guarded<PhotoBrowser>([](PhotoBrowser& self) { self.close(); }));
    std::optional<BrowserPhoto> photo = source ? source->photoAtIndex(*this, i) : std::nullopt;
    // A given image wins over an address, and an address that is not http or https leaves the page
    // empty.
    if (photo && photo->image) {
      page->setImage(photo->image);
    } else if (photo && isFetchableAddress(photo->address)) {
      ImageLoader::shared().setImage(page, photo->address, guarded<PhotoBrowser>([i](PhotoBrowser& self, gfx::ImagePtr) {
        // The page is refitted only if index i still exists, because a reload may have left fewer
        // pages.
        if (i < self.pages_.size()) self.fitPage(*self.pages_[i]);
      }));
    }
    pager_->addSubview(page);
    pages_.push_back(std::move(page));
  }
}

ui::ContentMode PhotoBrowser::contentModeFor(gfx::Size picture, gfx::Size page, bool zoomToFill) {
  // Non-positive or NaN sizes fall through to fitting, which also keeps the divisions below from
  // dividing by zero.
  if (!zoomToFill || !(picture.width > 0) || !(picture.height > 0) || !(page.width > 0) || !(page.height > 0))
    return ui::ContentMode::ScaleAspectFit;
  const double pictureShape = picture.width / picture.height;
  const double pageShape = page.width / page.height;
  // kept is the share of the long side left after filling. A 4:3 picture on a 3:2 page gives
  // 1.333/1.5 = 0.889, cutting 11%, so it fills. A square on a 9:16 page keeps 0.5625, so it is
  // fitted.
  const double kept = std::min(pictureShape, pageShape) / std::max(pictureShape, pageShape);
  return 1 - kept <= kMostCutToFill ? ui::ContentMode::ScaleAspectFill : ui::ContentMode::ScaleAspectFit;
}

void PhotoBrowser::fitPage(ui::ImageView& page) const {
  const auto& image = page.image();
  page.setContentMode(contentModeFor(image ? image->size() : gfx::Size{}, page.bounds().size, zoomPhotosToFill));
}

void PhotoBrowser::layoutPages() {
  const gfx::Rect bounds = view()->bounds();
  pager_->setFrame(bounds);
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setFrame({bounds.width() * static_cast<double>(i), 0, bounds.width(), bounds.height()});
    fitPage(*pages_[i]);
  }
  pager_->setContentSize({bounds.width() * static_cast<double>(pages_.size()), bounds.height()});
  // The counter sits 20 points above the bottom: in a 600-high view it spans 550 to 580.
  counter_->setFrame({0, bounds.height() - kCounterBottom - kCounterHeight, bounds.width(), kCounterHeight});
  // Resetting the offset keeps the current photo in view after a resize.
  pager_->setContentOffset({bounds.width() * static_cast<double>(currentIndex_), 0}, false);
}

void PhotoBrowser::viewWillLayoutSubviews() {
  ui::ViewController::viewWillLayoutSubviews();
  if (pager_) layoutPages();
}

void PhotoBrowser::showIndex(size_t index, bool tellDelegate) {
  currentIndex_ = index;
  const double width = view()->bounds().width();
  // The half-point tolerance skips a needless scroll when the pager already rests on the page, as
  // it does after settleOnOffset.
  if (std::abs(pager_->contentOffset().x - width * static_cast<double>(index)) > 0.5) {
    pager_->setContentOffset({width * static_cast<double>(index), 0}, false);
  }
  const size_t count = pages_.size();
  counter_->setText(count == 0 ? std::string() : std::to_string(index + 1) + "/" + std::to_string(count));
  // The delegate hears an index only when it differs from the last one reported, so settling twice
  // on the same page reports it once.
  if (!tellDelegate || count == 0 || lastReported_ == index) return;
  lastReported_ = index;
  if (auto delegate = delegate_.lock()) delegate->photoBrowserDidDisplayPhotoAtIndex(*this, index);
}

void PhotoBrowser::settleOnOffset() {
  const double width = view()->bounds().width();
  if (width <= 0 || pages_.empty()) return;
  // Rounding picks the nearest page: width 320 and offset 500 give 1.5625, so page 2. The clamp
  // absorbs overscroll past either end.
  const double page = std::round(pager_->contentOffset().x / width);
  const size_t index = static_cast<size_t>(std::clamp(page, 0.0, static_cast<double>(pages_.size() - 1)));
  showIndex(index, true);
}

void PhotoBrowser::scrollViewDidEndDecelerating(ui::ScrollView&) { settleOnOffset(); }

void PhotoBrowser::scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) {
  // If the drag goes on decelerating, scrollViewDidEndDecelerating settles instead.
  if (!willDecelerate) settleOnOffset();
}

void PhotoBrowser::scrollViewDidEndScrollingAnimation(ui::ScrollView&) { settleOnOffset(); }

void PhotoBrowser::close() {
  // keep holds a strong reference, so the browser stays alive through the delegate call and the
  // dismissal.
  auto keep = sharedThis<PhotoBrowser>();
  if (auto delegate = delegate_.lock()) delegate->photoBrowserDidFinish(*this);
  if (presentingViewController()) {
    dismissViewController(true);
  } else if (auto navigation = navigationController()) {
    // The pop happens only when this browser is on top, so another controller is never popped.
    if (navigation->topViewController().get() == this) navigation->popViewController(true);
  }
}

}  // namespace services

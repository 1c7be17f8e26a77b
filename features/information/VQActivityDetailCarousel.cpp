// The detail page's carousel: a tap plays the video or opens the pictures in the photo browser; the
// carousel's index follows the carousel's own scrolling only.

#include "features/information/VQActivityDetailViewController.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "widgets/VQPhotoBrowsing.h"

namespace {

using Self = VQActivityDetailViewController;

}  // namespace

// Hands the carousel its entries, resets the tracked index to 0 and makes this page the delegate
// of the carousel's scroll view, so scrollViewDidScroll can follow it. Each page's tap captures
// its own index i and runs through guarded<Self>. The accessibility labels count from 1, so the
// first page reads "banner 1".
void VQActivityDetailViewController::setBannerEntries() {
  bannerView->setEntries(bannerImages);
  bannerIndex_ = 0;
  bannerView->scrollView()->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedThis<Self>()));
  const auto& pages = bannerView->pages();
  for (size_t i = 0; i < pages.size(); ++i) {
    pages[i]->setUserInteractionEnabled(true);
    pages[i]->setAccessibilityLabel("banner " + std::to_string(i + 1));
    pages[i]->setTapAction(guarded<Self>([i](Self& page) { page.bannerDidSelectItemAtIndex(i); }));
  }
}

void VQActivityDetailViewController::bannerDidSelectItemAtIndex(size_t index) {
  if (!basicModel) return;
  const bool video = basicModel->hasVideo();
  // With a video, entry 0 plays it and entry j opens picture j - 1. For example, a tap on entry 3
  // opens the browser at picture 2, because bannerPictureAddresses holds only the pictures.
  if (video && index == 0) {
    VQPhotoBrowsing::playVideo(*this, basicModel->videoUrl.value_or(""));
    return;
  }
  showPhotoBrowser(bannerPictureAddresses, video ? index - 1 : index);
}

// Rebuilds photos from the given addresses on every call, so the browser's data source methods
// below answer from the set last opened.
void VQActivityDetailViewController::showPhotoBrowser(const std::vector<std::string>& addresses, size_t start) {
  // The placeholder page of an item without pictures has nothing to show full screen.
  if (addresses.empty()) return;
  photos.clear();
  for (const auto& address : addresses) photos.push_back(services::BrowserPhoto::withURL(address));
  auto browser = VQPhotoBrowsing::photoBrowser(sharedThis<Self>(), start);
  browser->setDelegate(std::static_pointer_cast<services::PhotoBrowserDelegate>(sharedThis<Self>()));
  if (auto navigation = navigationController()) navigation->pushViewController(browser, true);
}

size_t VQActivityDetailViewController::numberOfPhotosInPhotoBrowser(services::PhotoBrowser&) { return photos.size(); }

std::optional<services::BrowserPhoto> VQActivityDetailViewController::photoAtIndex(services::PhotoBrowser&,
                                                                                   size_t index) {
  // An index past the end answers nullopt rather than reading beyond photos.
  if (index >= photos.size()) return std::nullopt;
  return photos[index];
}

void VQActivityDetailViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Ignores any other scroll view that reports to this page. It calls bannerDidScrollToIndex only
  // when the nearest page is known and differs from the tracked one, so the bar is not rewritten
  // on every scroll step.
  if (!bannerView || &scrollView != bannerView->scrollView().get()) return;
  const auto index = VQPhotoBrowsing::nearestPage(scrollView, bannerView->pages().size());
  if (index && *index != bannerIndex_) bannerDidScrollToIndex(*index);
}

void VQActivityDetailViewController::bannerDidScrollToIndex(size_t index) {
  bannerIndex_ = index;
  // The video mark shows only while entry 0 is current. The bar's index counts from 1.
  if (basicModel && basicModel->hasVideo()) bannerBottomView->showVideoIcon(index == 0);
  bannerBottomView->showIndex(index + 1);
}

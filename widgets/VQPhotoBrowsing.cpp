/*
 * Three separate helpers: a photo browser with fixed display options, rounding a pager's offset to
 * a page, and presenting a movie player for an address it can fetch.
 */
#include "widgets/VQPhotoBrowsing.h"

#include <algorithm>
#include <cmath>

#include "platform/services/PhotoBrowser.h"
#include "platform/services/MoviePlayerViewController.h"
#include "platform/ui/ScrollView.h"

namespace VQPhotoBrowsing {

std::shared_ptr<services::PhotoBrowser> photoBrowser(std::weak_ptr<services::PhotoBrowserDataSource> source,
                                                     size_t start) {
  auto browser = std::make_shared<services::PhotoBrowser>(std::move(source));
  browser->displayActionButton = false;
  browser->displayNavArrows = false;
  browser->displaySelectionButtons = false;
  browser->alwaysShowControls = false;
  browser->zoomPhotosToFill = true;
  browser->enableGrid = true;
  browser->startOnGrid = false;
  browser->setCurrentPhotoIndex(start);
  return browser;
}

std::optional<size_t> nearestPage(const ui::ScrollView& pager, size_t pageCount) {
  const double width = pager.bounds().width();
  if (width <= 0 || pageCount == 0) return std::nullopt;
  // For example, a width of 320 and an offset of 500 give 1.5625, which rounds to page 2. A bounce
  // below 0 clamps to 0, and a page past the end clamps to pageCount - 1.
  const double page = std::round(pager.contentOffset().x / width);
  return page <= 0 ? 0 : std::min(static_cast<size_t>(page), pageCount - 1);
}

std::shared_ptr<services::MoviePlayerViewController> playVideo(ui::ViewController& presenter, const std::string& url) {
  // For an address it cannot fetch, it presents nothing and returns null.
  if (!services::PhotoBrowser::isFetchableAddress(url)) return nullptr;
  auto player = std::make_shared<services::MoviePlayerViewController>(url);
  presenter.presentViewController(player, true);
  return player;
}

}  // namespace VQPhotoBrowsing

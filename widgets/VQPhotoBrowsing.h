#pragma once
// How the app opens pictures and the video of a carousel full screen: the photo browser as every
// screen sets it up (zoomed to fill, with its grid, no controls of its own), the carousel page a
// swipe came to rest on, and the video handed to the platform's player.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace services {
class PhotoBrowser;
class PhotoBrowserDataSource;
}  // namespace services
namespace ui {
class ScrollView;
}

namespace VQPhotoBrowsing {

// A browser over `source`'s photos, opened at `start`. The browser holds its source weakly.
std::shared_ptr<services::PhotoBrowser> photoBrowser(std::weak_ptr<services::PhotoBrowserDataSource> source,
                                                     size_t start);

// The page of a horizontally paging view of `pageCount` pages nearest to its offset; none while it
// has no width or no pages.
std::optional<size_t> nearestPage(const ui::ScrollView& pager, size_t pageCount);

// Opens a video in the platform's player, which takes web addresses only: anything else is ignored.
void playVideo(const std::string& url);

}  // namespace VQPhotoBrowsing

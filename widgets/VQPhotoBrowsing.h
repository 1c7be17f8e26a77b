#pragma once
// How the app opens pictures and the video of a carousel full screen: the photo browser as every
// screen sets it up (zoomed to fill, with its grid, no controls of its own), the carousel page a
// swipe came to rest on, and a video in the platform's movie player.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace services {
class MoviePlayerViewController;
class PhotoBrowser;
class PhotoBrowserDataSource;
}  // namespace services
namespace ui {
class ScrollView;
class ViewController;
}  // namespace ui

namespace VQPhotoBrowsing {

// A browser over `source`'s photos, opened at `start`. The browser holds its source weakly.
std::shared_ptr<services::PhotoBrowser> photoBrowser(std::weak_ptr<services::PhotoBrowserDataSource> source,
                                                     size_t start);

// The page of a horizontally paging view of `pageCount` pages nearest to its offset; none while it
// has no width or no pages.
std::optional<size_t> nearestPage(const ui::ScrollView& pager, size_t pageCount);

// Presents the platform's full-screen movie player, animated, over `presenter` on a video's web
// address. A server's address is played only over http or https: anything else is ignored, so
// that it never opens a local file.
std::shared_ptr<services::MoviePlayerViewController> playVideo(ui::ViewController& presenter, const std::string& url);

}  // namespace VQPhotoBrowsing

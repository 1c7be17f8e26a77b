#pragma once
// The full-screen photo browser: one page per photo (a picture fetched by address or given as an
// image), swiped sideways in steps of the screen width, with an "i/n" counter; a tap on a page closes
// the browser (dismissed when presented, popped when pushed). A data source gives the photos; the
// delegate hears each index the browser comes to show, so a carousel behind it can keep in step.
// Addresses are fetched over http or https only, through the shared image loader; any other address
// leaves its page empty, so a server-given text never reads local files.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

namespace services {

class PhotoBrowser;

// One photo: a picture address or an image.
struct BrowserPhoto {
  std::string address;
  gfx::ImagePtr image;

  static BrowserPhoto withURL(std::string address) { return {std::move(address), nullptr}; }
  static BrowserPhoto withImage(gfx::ImagePtr image) { return {{}, std::move(image)}; }
};

class PhotoBrowserDataSource {
 public:
  virtual ~PhotoBrowserDataSource() = default;
  virtual size_t numberOfPhotosInPhotoBrowser(PhotoBrowser& browser) = 0;
  // None for an index beyond the photos.
  virtual std::optional<BrowserPhoto> photoAtIndex(PhotoBrowser& browser, size_t index) = 0;
};

class PhotoBrowserDelegate {
 public:
  virtual ~PhotoBrowserDelegate() = default;
  virtual void photoBrowserDidDisplayPhotoAtIndex(PhotoBrowser& browser, size_t index) {}
  virtual void photoBrowserDidFinish(PhotoBrowser& browser) {}
};

class PhotoBrowser : public ui::ViewController, public ui::ScrollViewDelegate {
 public:
  // The browser keeps its data source and delegate weakly; the caller keeps them alive.
  explicit PhotoBrowser(std::weak_ptr<PhotoBrowserDataSource> dataSource);

  void setDelegate(std::weak_ptr<PhotoBrowserDelegate> delegate) { delegate_ = std::move(delegate); }

  // Display settings. The browser shows no action button, arrows, selection buttons or grid of its
  // own; the flags are kept for the callers that set them.
  bool displayActionButton = false;
  bool displayNavArrows = false;
  bool displaySelectionButtons = false;
  bool alwaysShowControls = false;
  // A picture is shown whole (aspect fit); with zoomPhotosToFill one nearly of the page's shape fills
  // the page, the little that overflows cut off.
  bool zoomPhotosToFill = true;
  bool enableGrid = false;
  bool startOnGrid = false;

  // Before the view loads: the first index shown (clamped to the photos); after: goes there.
  void setCurrentPhotoIndex(size_t index);
  size_t currentIndex() const { return currentIndex_; }
  size_t numberOfPhotos() const;
  // Reads the photos again from the data source.
  void reloadData();

  // Parts, for the host and tests.
  const std::shared_ptr<ui::ScrollView>& pagingScrollView() const { return pager_; }
  const std::shared_ptr<ui::Label>& counterLabel() const { return counter_; }
  std::shared_ptr<ui::ImageView> pageAtIndex(size_t index) const;
  // http and https addresses only.
  static bool isFetchableAddress(const std::string& address);
  // How a page shows a picture of the size.
  static ui::ContentMode contentModeFor(gfx::Size picture, gfx::Size page, bool zoomToFill);

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

  // Closes the browser the way it was shown.
  void close();

 private:
  void buildPages();
  void layoutPages();
  void fitPage(ui::ImageView& page) const;
  void showIndex(size_t index, bool tellDelegate);
  void settleOnOffset();

  std::weak_ptr<PhotoBrowserDataSource> dataSource_;
  std::weak_ptr<PhotoBrowserDelegate> delegate_;
  size_t currentIndex_ = 0;
  std::optional<size_t> lastReported_;
  std::shared_ptr<ui::ScrollView> pager_;
  std::shared_ptr<ui::Label> counter_;
  std::vector<std::shared_ptr<ui::ImageView>> pages_;
};

}  // namespace services

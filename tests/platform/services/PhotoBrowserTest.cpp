/*
 * Tests PhotoBrowser pushed onto a navigation controller. A Photos object serves as both data
 * source and delegate, feeding pictures and recording each index the browser reports as shown. The
 * tests check the starting index and counter, paging by swipe, closing by tap, which addresses get
 * fetched, and how pictures are scaled onto a page. Each test fills photos before calling pushed,
 * which builds a fresh navigation stack and window every time.
 */
#include <gtest/gtest.h>

#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Image.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/Wait.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/KeyWindow.h"

namespace {

class Photos : public services::PhotoBrowserDataSource, public services::PhotoBrowserDelegate {
 public:
  std::vector<services::BrowserPhoto> photos;
  std::vector<size_t> shown;
  size_t numberOfPhotosInPhotoBrowser(services::PhotoBrowser&) override { return photos.size(); }
  std::optional<services::BrowserPhoto> photoAtIndex(services::PhotoBrowser&, size_t index) override {
    // An index past the end yields no photo.
    if (index >= photos.size()) return std::nullopt;
    return photos[index];
  }
  // Indices are kept in order with repeats, so an exact list check also shows nothing was reported
  // twice.
  void photoBrowserDidDisplayPhotoAtIndex(services::PhotoBrowser&, size_t index) override { shown.push_back(index); }
};

class PhotoBrowserTest : public ::testing::Test {
 protected:
  PhotoBrowserTest() { ui::Screen::main().setBounds({320, 568}, 2); }

  std::shared_ptr<services::PhotoBrowser> pushed(size_t start) {
    auto browser = std::make_shared<services::PhotoBrowser>(photos);
    browser->setDelegate(photos);
    // The index is set before the push, so the first page shown is the starting one.
    browser->setCurrentPhotoIndex(start);
    navigation = ui::NavigationController::withRoot(std::make_shared<ui::ViewController>());
    window = showInKeyWindow(navigation);
    navigation->pushViewController(browser, false);
    EXPECT_TRUE(testing::Driver::settle());
    // The layout pass sizes the pages to the screen before pixels or taps are used.
    testing::Driver::layout();
    return browser;
  }

  std::shared_ptr<Photos> photos = std::make_shared<Photos>();
  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<ui::Window> window;
  testing::Driver driver;
};

TEST_F(PhotoBrowserTest, StartsAtItsIndexAndTellsTheDelegateOfEverySwipe) {
  // Three identical pictures, since only paging is under test here.
  for (int i = 0; i < 3; ++i) photos->photos.push_back(services::BrowserPhoto::withImage(gfx::Image::filled(4, 4, gfx::Color::redColor())));
  auto browser = pushed(1);
  EXPECT_EQ(browser->currentIndex(), 1u);
  // The counter is one-based: index 1 of 3 reads "2/3".
  EXPECT_EQ(browser->counterLabel()->text(), "2/3");
  // A drag of one page width to the left with a strong leftward fling; settling lets the
  // deceleration end on the next page.
  driver.drag(*browser->pagingScrollView(), -320, 0, {-2000, 0});
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_EQ(browser->currentIndex(), 2u);
  EXPECT_EQ(browser->counterLabel()->text(), "3/3");
  // The starting page is reported when it appears, then the page swiped to.
  EXPECT_EQ(photos->shown, (std::vector<size_t>{1, 2}));
}

TEST_F(PhotoBrowserTest, ATapClosesIt) {
  photos->photos.push_back(services::BrowserPhoto::withImage(gfx::Image::filled(4, 4, gfx::Color::redColor())));
  auto browser = pushed(0);
  ASSERT_EQ(navigation->topViewController(), browser);
  driver.tap(browser->pageAtIndex(0));
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_NE(navigation->topViewController(), browser);
}

TEST_F(PhotoBrowserTest, OnlyWebAddressesAreFetched) {
  // The scheme is matched without regard to case.
  EXPECT_TRUE(services::PhotoBrowser::isFetchableAddress("https://example.test/a.jpg"));
  EXPECT_TRUE(services::PhotoBrowser::isFetchableAddress("HTTP://example.test/a.jpg"));
  for (const char* address : {"file:///etc/passwd", "/etc/passwd", "launch", "ftp://x/y", ""}) {
    EXPECT_FALSE(services::PhotoBrowser::isFetchableAddress(address)) << address;
  }
  photos->photos.push_back(services::BrowserPhoto::withURL("file:///etc/passwd"));
  auto browser = pushed(0);
  ASSERT_TRUE(browser->pageAtIndex(0));
  // A page exists for the file address, but no picture is ever read into it.
  EXPECT_FALSE(browser->pageAtIndex(0)->image());
}

// A picture of three upright bands, red, green and blue, of the given pixel size.
gfx::ImagePtr bands(double width, double height) {
  gfx::BitmapContext context({width, height}, 1, true);
  const gfx::Color colours[] = {gfx::Color::redColor(), gfx::Color::greenColor(), gfx::Color::blueColor()};
  for (int band = 0; band < 3; ++band) {
    context.setFillColor(colours[band]);
    // Each band is a third of the width; at 600 wide the bands are 200 pixels each.
    context.fillRect({width * band / 3, 0, width / 3, height});
  }
  return context.makeImage();
}

// The screen is 320 × 568. A wide picture is shown whole across the screen's width, centred on black,
// never filled and cut down to its middle band; one nearly of the screen's shape fills the screen.
TEST_F(PhotoBrowserTest, APictureIsShownWholeAndOnlyOneOfTheScreensShapeFillsIt) {
  testing_support::TestServer server;
  const auto png = bands(600, 150)->pngData();
  server.reply("/wide.png", testing_support::Reply::text(std::string(png.begin(), png.end()), "image/png"));
  photos->photos.push_back(services::BrowserPhoto::withURL(server.url() + "/wide.png"));
  // The same picture, once fetched and once given, must be drawn alike.
  photos->photos.push_back(services::BrowserPhoto::withImage(bands(600, 150)));
  photos->photos.push_back(services::BrowserPhoto::withImage(bands(330, 568)));
  auto browser = pushed(0);
  // Fill mode is on, yet the wide picture below must still be fitted rather than filled.
  ASSERT_TRUE(browser->zoomPhotosToFill);
  // The fetched picture arrives asynchronously; wait for it before sampling.
  ASSERT_TRUE(testing_support::waitUntil([&] { return browser->pageAtIndex(0)->image() != nullptr; }));
  ASSERT_TRUE(testing::Driver::settle());

  auto colourAt = [](const std::shared_ptr<ui::ImageView>& page, gfx::Point point) {
    const auto shot = drawn::picture(*page);
    // Pages are drawn at drawn::kScale pixels per point, so point coordinates are scaled to
    // pixels.
    return shot->pixelAt(int(point.x * drawn::kScale), int(point.y * drawn::kScale));
  };
  const gfx::Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  for (size_t wide : {0u, 1u}) {
    SCOPED_TRACE(wide == 0 ? "fetched" : "given");
    auto page = browser->pageAtIndex(wide);
    // 600 × 150 fits as 320 × 80 in the middle of the 568 high page.
    EXPECT_EQ(colourAt(page, {10, 284}), red);
    // Scaled by 320/600, the bands span x 0–106.7, 106.7–213.3 and 213.3–320, and the picture
    // covers y 244–324.
    EXPECT_EQ(colourAt(page, {160, 284}), green);
    EXPECT_EQ(colourAt(page, {310, 284}), blue);
    // 230 and 338 lie just outside 244–324, and 100 and 468 further out. Any green there would
    // mean the picture had been enlarged to fill.
    for (double y : {100.0, 230.0, 338.0, 468.0}) EXPECT_NE(colourAt(page, {160, y}), green) << y;
  }
  // 330 × 568 is nearly 320 × 568: it fills the page, its sides cut by a few points.
  auto tall = browser->pageAtIndex(2);
  // Filling takes the larger of 320/330 and 568/568, which is 1, so the picture is 330 wide and
  // shifted 5 points left. Screen x 10 is picture x 15 (red, 0–110), and x 310 is 315 (blue,
  // 220–330).
  EXPECT_EQ(colourAt(tall, {10, 4}), red);
  EXPECT_EQ(colourAt(tall, {310, 564}), blue);
}

}  // namespace

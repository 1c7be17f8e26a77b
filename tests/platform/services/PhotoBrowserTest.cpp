#include <gtest/gtest.h>

#include "platform/gfx/Image.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "tests/support/KeyWindow.h"

namespace {

class Photos : public services::PhotoBrowserDataSource, public services::PhotoBrowserDelegate {
 public:
  std::vector<services::BrowserPhoto> photos;
  std::vector<size_t> shown;
  size_t numberOfPhotosInPhotoBrowser(services::PhotoBrowser&) override { return photos.size(); }
  std::optional<services::BrowserPhoto> photoAtIndex(services::PhotoBrowser&, size_t index) override {
    if (index >= photos.size()) return std::nullopt;
    return photos[index];
  }
  void photoBrowserDidDisplayPhotoAtIndex(services::PhotoBrowser&, size_t index) override { shown.push_back(index); }
};

class PhotoBrowserTest : public ::testing::Test {
 protected:
  PhotoBrowserTest() { ui::Screen::main().setBounds({320, 568}, 2); }

  std::shared_ptr<services::PhotoBrowser> pushed(size_t start) {
    auto browser = std::make_shared<services::PhotoBrowser>(photos);
    browser->setDelegate(photos);
    browser->setCurrentPhotoIndex(start);
    navigation = ui::NavigationController::withRoot(std::make_shared<ui::ViewController>());
    window = showInKeyWindow(navigation);
    navigation->pushViewController(browser, false);
    EXPECT_TRUE(testing::Driver::settle());
    testing::Driver::layout();
    return browser;
  }

  std::shared_ptr<Photos> photos = std::make_shared<Photos>();
  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<ui::Window> window;
  testing::Driver driver;
};

TEST_F(PhotoBrowserTest, StartsAtItsIndexAndTellsTheDelegateOfEverySwipe) {
  for (int i = 0; i < 3; ++i) photos->photos.push_back(services::BrowserPhoto::withImage(gfx::Image::filled(4, 4, gfx::Color::redColor())));
  auto browser = pushed(1);
  EXPECT_EQ(browser->currentIndex(), 1u);
  EXPECT_EQ(browser->counterLabel()->text(), "2/3");
  driver.drag(*browser->pagingScrollView(), -320, 0, {-2000, 0});
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_EQ(browser->currentIndex(), 2u);
  EXPECT_EQ(browser->counterLabel()->text(), "3/3");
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
  EXPECT_TRUE(services::PhotoBrowser::isFetchableAddress("https://example.test/a.jpg"));
  EXPECT_TRUE(services::PhotoBrowser::isFetchableAddress("HTTP://example.test/a.jpg"));
  for (const char* address : {"file:///etc/passwd", "/etc/passwd", "launch", "ftp://x/y", ""}) {
    EXPECT_FALSE(services::PhotoBrowser::isFetchableAddress(address)) << address;
  }
  photos->photos.push_back(services::BrowserPhoto::withURL("file:///etc/passwd"));
  auto browser = pushed(0);
  ASSERT_TRUE(browser->pageAtIndex(0));
  EXPECT_FALSE(browser->pageAtIndex(0)->image());
}

}  // namespace

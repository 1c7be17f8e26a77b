/*
 * Tests a looping picture banner. Its scroll view holds a copy of the last picture before the
 * first and a copy of the first after the last, so the offset W shows picture 0. A swipe onto a
 * copy snaps back to the real picture, and the page control and title follow. SetUp makes the
 * screen W wide at scale 2, shows a blank screen and adds a banner whose delegate is a Host. Each
 * test then calls load and checks offsets, taps, the autoplay timer and fetched images.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Timer.h"
#include "platform/gfx/Image.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/CustomDotPageControl.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/RXBannerView.h"
#include "tests/support/ScreenHarness.h"

namespace {

// The banner is as wide as the screen set in SetUp, so one page is one screen width and offsets
// such as 3 * W name whole pages.
constexpr double W = 375;
constexpr double H = 222;

// Records every index the banner reports for a tap, in the order they arrive.
struct Host : RXBannerViewDelegate {
  std::vector<int> clicks;
  void bannerViewClickIndex(int index) override { clicks.push_back(index); }
};

// Each index gets its own address so the pages can be told apart; no test that uses these reads
// the picture content.
std::vector<std::string> pictures(int count) {
  std::vector<std::string> list;
  for (int i = 0; i < count; ++i) list.push_back("http://127.0.0.1:9/banner" + std::to_string(i) + ".png");
  return list;
}

class RXBannerViewTest : public ScreenHarness {
 protected:
  // The screen is 375 × 667 at scale 2; the host is held here and given to the banner as its
  // delegate.
  void SetUp() override {
    ui::Screen::main().setBounds({W, 667}, 2);
    screen = showBlank();
    host = std::make_shared<Host>();
    banner = std::make_shared<RXBannerView>(gfx::Rect{0, 0, W, H});
    banner->setDelegate(host);
    screen->view()->addSubview(banner);
  }

  // The titles are set before the reset that builds the pages; the pump then runs queued work so
  // layout and the first title are in place before anything is read.
  void load(std::vector<std::string> images, std::vector<std::string> titles = {}, bool autoplay = false) {
    banner->setTitleArray(std::move(titles));
    banner->resetScrollViewWithImagesArray(std::move(images), autoplay);
    testing::Driver::pump();
  }

  double offset() const { return banner->imagesScrollView()->contentOffset().x; }
  // The page control's current page is the real picture index, never the page slot in the scroll
  // view.
  int index() const { return banner->pageControl()->currentPage(); }
  std::string title() const { return banner->titleLabel()->text(); }

  // A finger swipe of the pictures by dx (positive shows what lies to the left), released fast.
  void swipe(double dx) {
    // The drag runs the deceleration on the clock.
    driver.drag(*banner->imagesScrollView(), dx, 0, {dx > 0 ? 800.0 : -800.0, 0});
  }

  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<Host> host;
  std::shared_ptr<RXBannerView> banner;
};

}  // namespace

// Three pictures make five pages: the tags 2, 0, 1, 2, 0 show the copies at both ends, and offset
// W is page 1, the real first picture.
TEST_F(RXBannerViewTest, PagesHoldCopiesOfTheEndsAndTheFirstPictureShows) {
  load(pictures(3), {"甲", "乙", "丙"});
  auto scroll = banner->imagesScrollView();
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->contentSize(), (gfx::Size{5 * W, H}));
  EXPECT_TRUE(scroll->isPagingEnabled());
  EXPECT_FALSE(scroll->bounces());
  std::vector<int> tags;
  for (auto& page : scroll->subviews()) tags.push_back(page->tag());
  EXPECT_EQ(tags, (std::vector<int>{2, 0, 1, 2, 0}));
  EXPECT_EQ(offset(), W);
  EXPECT_EQ(index(), 0);
  EXPECT_EQ(title(), "甲");

  // The strip: 38 pt at the bottom, dots of 6 pt 5 apart with 22 pt on each side.
  auto dots = banner->pageControl();
  EXPECT_EQ(dots->superviewPtr()->frame(), (gfx::Rect{0, H - 38, W, 38}));
  // Width 72 = three 6 pt dots + two 5 pt gaps + 22 pt on each side.
  EXPECT_EQ(dots->frame().size, (gfx::Size{3 * 6 + 2 * 5 + 44, 44}));
  // Centre x = 375 − 36 + 8 = 347; y 19 is half of the 38 pt strip.
  EXPECT_EQ(dots->center(), (gfx::Point{W - 72.0 / 2 + 8, 19}));
  // The title runs from 15 pt up to where the dots start.
  EXPECT_EQ(banner->titleLabel()->frame(), (gfx::Rect{15, 0, dots->frame().x(), 38}));
  EXPECT_EQ(dots->currentPageIndicatorTintColor(), gfx::Color::redColor());
}

TEST_F(RXBannerViewTest, SwipingPastEitherEndWrapsToTheRealPicture) {
  load(pictures(3), {"甲", "乙", "丙"});
  // From page 1, a positive drag moves to page 0, the copy of picture 2; the banner then jumps to
  // 3 * W, the real one.
  swipe(W * 0.6);  // from the first picture to the copy of the last
  EXPECT_EQ(offset(), 3 * W) << "snapped to the real last picture";
  EXPECT_EQ(index(), 2);
  EXPECT_EQ(title(), "丙");

  // From page 3, a negative drag reaches page 4, the copy of picture 0, which snaps back to W.
  swipe(-W * 0.6);  // on to the copy of the first
  EXPECT_EQ(offset(), W);
  EXPECT_EQ(index(), 0);
  EXPECT_EQ(title(), "甲");
}

// One picture gives three pages, a copy, the real one and a copy, so a swipe either way lands back
// at W.
TEST_F(RXBannerViewTest, OnePictureWrapsOntoItselfAndMissingTitlesKeepThePreviousText) {
  load(pictures(1), {"唯一"});
  EXPECT_EQ(banner->imagesScrollView()->subviews().size(), 3u);
  for (double dx : {W * 0.6, -W * 0.6}) {
    swipe(dx);
    EXPECT_EQ(offset(), W);
    EXPECT_EQ(index(), 0);
  }

  // With four pictures but three titles, index 3 has no title and the label keeps "三".
  load(pictures(4), {"一", "二", "三"});
  for (int i = 0; i < 3; ++i) swipe(-W * 0.6);
  EXPECT_EQ(index(), 3);
  EXPECT_EQ(title(), "三");
}

// Slot 1 reports 0; at offset 0, slot 0 (the copy of the last) reports 2; at 4 * W, slot 4 (the
// copy of the first) reports 0.
TEST_F(RXBannerViewTest, TapsOnCopiesReportThePictureTheyShow) {
  load(pictures(3));
  auto scroll = banner->imagesScrollView();
  ASSERT_TRUE(driver.tap(scroll->subviews()[1]));
  scroll->setContentOffset({0, 0});
  ASSERT_TRUE(driver.tap(scroll->subviews()[0]));
  scroll->setContentOffset({4 * W, 0});
  ASSERT_TRUE(driver.tap(scroll->subviews()[4]));
  EXPECT_EQ(host->clicks, (std::vector<int>{0, 2, 0}));
}

TEST_F(RXBannerViewTest, AutoplayAdvancesEveryFiveSecondsAndRunsOnFromTheLastToTheFirst) {
  load(pictures(3), {}, true);
  ASSERT_TRUE(banner->autoplayTimer());
  std::vector<int> seen;
  // At 4.9 s the index has not moved; only the full 5 s step changes it, and 1, 2, 0, 1 shows the
  // wrap from last to first.
  for (int i = 0; i < 4; ++i) {
    driver.advance(4.9);
    EXPECT_EQ(seen.empty() ? 0 : seen.back(), index());
    driver.advance(0.1);
    seen.push_back(index());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));

  // A swipe starts the 5 s again.
  driver.advance(3);
  // The loop leaves the index at 1; the swipe moves it to 2 and restarts the timer, so 4.9 s later
  // it is still 2 and at 5 s it wraps to 0.
  swipe(-W * 0.6);
  EXPECT_EQ(index(), 2);
  driver.advance(4.9);
  EXPECT_EQ(index(), 2);
  driver.advance(0.1);
  EXPECT_EQ(index(), 0);
}

TEST_F(RXBannerViewTest, WithoutAutoplayNothingMovesAndWithoutPicturesNothingShows) {
  load(pictures(2));
  EXPECT_FALSE(banner->autoplayTimer());
  driver.advance(30);
  EXPECT_EQ(offset(), W);

  // An empty list removes every subview and leaves no pictures counted.
  load({});
  EXPECT_TRUE(banner->subviews().empty());
  EXPECT_EQ(banner->imagesTotal(), 0u);
}

TEST_F(RXBannerViewTest, PicturesArriveFromTheirAddresses) {
  auto png = gfx::Image::filled(20, 10, gfx::Color::redColor())->pngData();
  server.on("/a.png", [png](const testing_support::RecordedRequest&) {
    return testing_support::Reply::text(std::string(png.begin(), png.end()), "image/png");
  });
  // Only the first address is served. The empty one and the file address must stay without a
  // picture, and the one address, shown on pages 1 and 4, is fetched once.
  load({server.url() + "/a.png", "", "file:///etc/passwd"});
  auto pages = banner->imagesScrollView()->subviews();
  auto picture = [&](size_t page) { return std::dynamic_pointer_cast<ui::ImageView>(pages[page])->image(); };
  // Pages 1 and 4 show the first picture.
  ASSERT_TRUE(driver.waitUntil([&] { return picture(1) && picture(4); }));
  EXPECT_EQ(picture(1)->pixelWidth(), 20);
  EXPECT_EQ(picture(1)->pixelAt(0, 0), (gfx::Pixel{255, 0, 0, 255}));
  EXPECT_EQ(picture(4), picture(1));
  EXPECT_FALSE(picture(2));
  EXPECT_FALSE(picture(3)) << "only web addresses are fetched";
  EXPECT_EQ(server.requests().size(), 1u) << "the two pages of one address share one fetch";
}

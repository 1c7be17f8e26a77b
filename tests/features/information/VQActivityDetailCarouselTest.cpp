/*
 * Tests of the activity detail page's picture carousel. Each test serves an "Activities/Detail"
 * reply with an optional video cover and a list of pictures, opens the page, and waits until its
 * model is read. It then taps or scrolls the banner and checks what is presented. When a video is
 * present it leads the carousel and presents the movie player, and the photo browser counts
 * pictures only. So with a video, carousel page n opens picture n-1.
 */
#include <gtest/gtest.h>

#include "features/information/VQActivityDetailViewController.h"
#include "platform/services/MoviePlayerViewController.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/testing/TestImages.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/features/information/CommentFixtures.h"

using testing_support::Reply;

namespace {

class ActivityCarouselTest : public comment_fixtures::DetailPageTest {
 protected:
  void SetUp() override {
    DetailPageTest::SetUp();
    // The cover is served as real PNG bytes copied into the reply body, so a cover pointing at
    // "/cover.png" can load.
    const auto png = testing_support::numberedImage(gfx::ImageOrientation::Up)->pngData();
    server.reply("/cover.png", Reply::text(std::string(png.begin(), png.end()), "image/png"));
  }

  // An activity with the given video cover (none: no video) and pictures.
  void openActivity(std::optional<std::string> cover, const base::Value& pictures) {
    base::Value reply = {{"code", 200}, {"title", "活动"}, {"type", "0"}, {"imglist", pictures}};
    // Without a cover, neither video key is sent, so the carousel holds only the pictures.
    if (cover) {
      reply["video"] = server.url() + "/v.mp4";
      reply["video_thumb"] = *cover;
    }
    answer("Activities/Detail", reply);
    page = open<VQActivityDetailViewController>("Information", "VQActivityDetailViewController",
                                                [](VQActivityDetailViewController& p) {
                                                  p.newsID = "42";
                                                  p.newsOrActivityType = 2;
                                                });
    // The carousel is only checked after the detail reply has been read into basicModel, and
    // settle() runs after that.
    ASSERT_TRUE(testing::Driver::waitUntil([&] { return page->basicModel.has_value(); }));
    settle();
  }

  // The cast yields null when the top controller is not a photo browser, so
  // EXPECT_FALSE(shownBrowser()) checks that none opened.
  std::shared_ptr<services::PhotoBrowser> shownBrowser() const {
    return std::dynamic_pointer_cast<services::PhotoBrowser>(navigation->topViewController());
  }
  std::string picture(const char* name) const { return server.url() + "/" + name; }

  std::shared_ptr<VQActivityDetailViewController> page;
};

TEST_F(ActivityCarouselTest, TheFirstEntryPlaysTheVideoAndALaterOneOpensThePictureBeforeIt) {
  openActivity(server.url() + "/cover.png",
               base::Value::array({{{"img", picture("a.png")}}, {{"img", picture("b.png")}}}));
  const auto& pages = page->bannerView->pages();
  // Two pictures plus the leading video entry give three pages.
  ASSERT_EQ(pages.size(), 3u);

  ASSERT_TRUE(driver.tap(pages[0]));
  settle();
  auto player = std::dynamic_pointer_cast<services::MoviePlayerViewController>(navigation->presentedViewController());
  ASSERT_TRUE(player) << "the movie player is presented";
  EXPECT_EQ(player->contentURL(), server.url() + "/v.mp4");
  EXPECT_FALSE(shownBrowser());
  ASSERT_TRUE(driver.tap("完成"));
  settle();
  EXPECT_FALSE(navigation->presentedViewController());

  // An offset of two carousel widths shows the third page, and the index label counts from 1, so
  // it reads "3".
  page->bannerView->scrollView()->setContentOffset({page->bannerView->bounds().width() * 2, 0});
  settle();
  EXPECT_EQ(page->currentImageIndexLabel->text(), "3");
  EXPECT_TRUE(page->videoIcon->isHidden());
  ASSERT_TRUE(driver.tap(pages[2]));
  settle();
  auto browser = shownBrowser();
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->numberOfPhotos(), 2u);
  // The third carousel page is the second picture: browser index 1, counter "2/2".
  EXPECT_EQ(browser->currentIndex(), 1u);
  EXPECT_EQ(browser->counterLabel()->text(), "2/2");
}

// The carousel moves only when it is scrolled itself: paging in the browser leaves it where it was.
TEST_F(ActivityCarouselTest, TheCarouselStaysWhereItWasWhileTheBrowserPages) {
  openActivity(server.url() + "/cover.png", base::Value::array({{{"img", picture("a.png")}},
                                                                {{"img", picture("b.png")}},
                                                                {{"img", picture("c.png")}}}));
  const double carouselWidth = page->bannerView->bounds().width();
  // One width moves to the second carousel page, which is the first picture behind the video, so
  // the browser later reads "1/3".
  page->bannerView->scrollView()->setContentOffset({carouselWidth, 0});
  settle();
  EXPECT_EQ(page->currentImageIndexLabel->text(), "2");
  ASSERT_TRUE(driver.tap(page->bannerView->pages()[1]));
  settle();
  auto browser = shownBrowser();
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->counterLabel()->text(), "1/3");

  const double width = browser->view()->bounds().width();
  // Each leftward drag of one browser width pages forward once: from "1/3" to "3/3" after two
  // drags.
  driver.drag(*browser->pagingScrollView(), -width, 0);
  settle();
  driver.drag(*browser->pagingScrollView(), -width, 0);
  settle();
  EXPECT_EQ(browser->counterLabel()->text(), "3/3");
  EXPECT_EQ(page->currentImageIndexLabel->text(), "2");
  // The carousel offset is compared with the width it was scrolled to before the browser opened.
  EXPECT_DOUBLE_EQ(page->bannerView->scrollView()->contentOffset().x, carouselWidth);

  ASSERT_TRUE(driver.tap(browser->pageAtIndex(2)));  // closes the browser
  settle();
  EXPECT_EQ(navigation->topViewController(), page);
  EXPECT_EQ(page->currentImageIndexLabel->text(), "2");
  EXPECT_DOUBLE_EQ(page->bannerView->scrollView()->contentOffset().x, carouselWidth);
  EXPECT_TRUE(page->videoIcon->isHidden());
}

// Even though the cover image fails to load, the video entry keeps its place. The total stays 3
// and page 1 still opens picture 0.
TEST_F(ActivityCarouselTest, AVideoWhoseCoverFailsKeepsTheFirstEntry) {
  openActivity(server.url() + "/missing.png",
               base::Value::array({{{"img", picture("a.png")}}, {{"img", picture("b.png")}}}));
  ASSERT_EQ(page->bannerView->pages().size(), 3u);
  EXPECT_EQ(page->totalImageCountLabel->text(), "3");
  page->bannerView->scrollView()->setContentOffset({page->bannerView->bounds().width(), 0});
  settle();
  ASSERT_TRUE(driver.tap(page->bannerView->pages()[1]));
  settle();
  auto browser = shownBrowser();
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->currentIndex(), 0u) << "the first picture, not the second";
}

TEST_F(ActivityCarouselTest, PictureEntriesWithoutAnAddressStayOutOfBothListsAndTheTotal) {
  openActivity(std::nullopt,
               base::Value::array({{{"img", picture("a.png")}}, {{"name", "no picture"}}, {{"img", picture("c.png")}}}));
  ASSERT_EQ(page->bannerView->pages().size(), 2u);
  EXPECT_EQ(page->totalImageCountLabel->text(), "2");
  page->bannerView->scrollView()->setContentOffset({page->bannerView->bounds().width(), 0});
  settle();
  ASSERT_TRUE(driver.tap(page->bannerView->pages()[1]));
  settle();
  auto browser = shownBrowser();
  ASSERT_TRUE(browser);
  ASSERT_EQ(browser->numberOfPhotos(), 2u);
  EXPECT_EQ(browser->currentIndex(), 1u);
  EXPECT_EQ(page->photos[1].address, picture("c.png"));
}

TEST_F(ActivityCarouselTest, AnItemWithoutPicturesOpensNoBrowser) {
  // With no pictures and no video, one placeholder page remains, and tapping it opens no browser.
  openActivity(std::nullopt, base::Value::array());
  ASSERT_EQ(page->bannerView->pages().size(), 1u);
  ASSERT_TRUE(driver.tap(page->bannerView->pages()[0]));
  settle();
  EXPECT_FALSE(shownBrowser());
}

}  // namespace

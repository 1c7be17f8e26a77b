/*
 * Tests a photo album view placed in a 320×568 screen at scale 2. Each test fills the album with
 * image names, and sometimes a video cover, then pumps the driver so the pages get built. It then
 * checks the scroll view's pages and offsets, the page-control dots and the delegate calls. The
 * scroll view holds a copy of the last item before the real items and a copy of the first item
 * after them. So with 320-point pages, the first real item sits at offset 320.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/VQPhotoAlbumView.h"
#include "platform/base/Timer.h"
#include "platform/services/ImageLoader.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/CustomDotPageControl.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"

namespace {

// Records each delegate call as "image N" or "video URL", in call order, so a test can compare the
// whole sequence at once.
class Taps : public PhotoAlbumViewDelegate {
 public:
  void photoAlbumClickImageAtIndex(int64_t index) override { log.push_back("image " + std::to_string(index)); }
  void photoAlbumClickVideo(const std::string& url) override { log.push_back("video " + url); }
  std::vector<std::string> log;
};

class PhotoAlbumTest : public ScreenHarness {
 protected:
  void SetUp() override {
    // Each page is as wide as the album's frame, 320 points. That is the step between the expected
    // offsets: 320, 640, 960.
    ui::Screen::main().setBounds({320, 568}, 2);
    auto root = showBlank();
    album = std::make_shared<VQPhotoAlbumView>(gfx::Rect{0, 100, 320, 200});
    album->delegate = taps;
    root->view()->addSubview(album);
  }

  // Offset 320 means page 1, the first real item, because page 0 holds the copy of the last item.
  double offset() { return album->imagesScrollView()->contentOffset().x; }
  int dot() { return album->pageControl()->currentPage(); }
  // Positions count the wrap copies at both ends. at() throws on a position past the last page
  // rather than returning null.
  std::shared_ptr<ui::ImageView> pageAt(size_t position) {
    return std::dynamic_pointer_cast<ui::ImageView>(album->imagesScrollView()->subviews().at(position));
  }

  std::shared_ptr<VQPhotoAlbumView> album;
  // Built when the test object is constructed, before SetUp runs, so SetUp can hand it to the
  // album as its delegate.
  std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(PhotoAlbumTest, OneImageIsASinglePageWithoutDotsOrAutoplay) {
  album->resetScrollViewWithImagesArray({"noImg.png"}, true);
  driver.pump();
  window->layoutIfNeeded();
  EXPECT_EQ(album->imagesCount(), 1);
  EXPECT_FALSE(album->imagesScrollView()->isScrollEnabled());
  EXPECT_TRUE(album->bottomView()->isHidden());
  EXPECT_FALSE(album->isAutoplaying());
  // With one image there are three pages (copy, image, copy), and the real image is the middle one
  // at offset 320.
  EXPECT_DOUBLE_EQ(offset(), 320);
  ASSERT_EQ(album->imagesScrollView()->subviews().size(), 3u);  // the image and its two copies
  EXPECT_EQ(pageAt(1)->image(), gfx::Image::named("noImg.png"));
  // Tapping the middle page reports index 0, the image's own index, not its position 1.
  ASSERT_TRUE(driver.tap(pageAt(1)));
  EXPECT_EQ(taps->log, std::vector<std::string>{"image 0"});
}

TEST_F(PhotoAlbumTest, AutoplayWrapsFromTheLastItemToTheFirst) {
  album->resetScrollViewWithImagesArray({"a.png", "b.png", "c.png"}, true);
  driver.pump();
  window->layoutIfNeeded();
  EXPECT_TRUE(album->isAutoplaying());
  EXPECT_FALSE(album->bottomView()->isHidden());
  // The bottom strip is 38 points high and ends at the album's bottom edge: 162 + 38 = 200, the
  // album's height.
  EXPECT_EQ(album->bottomView()->frame(), (gfx::Rect{0, 162, 320, 38}));
  EXPECT_EQ(album->pageControl()->numberOfPages(), 3);
  EXPECT_DOUBLE_EQ(album->pageControl()->dotSize(), 6);
  EXPECT_DOUBLE_EQ(album->pageControl()->dotSpacing(), 8);
  std::vector<int> dots = {dot()};
  std::vector<double> offsets = {offset()};
  // Each 3-second advance moves autoplay one page. The dots go 0, 1, 2 and then back to 0. The
  // offset returns to 320 rather than resting on the copy of the first item at 1280.
  for (int tick = 0; tick < 3; ++tick) {
    driver.advance(3);
    dots.push_back(dot());
    offsets.push_back(offset());
  }
  EXPECT_EQ(dots, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(offsets, (std::vector<double>{320, 640, 960, 320}));
}

TEST_F(PhotoAlbumTest, TheVideoCoverComesFirstAndReportsTheVideo) {
  // The cover path is empty, and the next check shows that "noImg.png" is used in its place.
  album->addVideoWithCoverPath("", "file:///videos/clip.mp4");
  EXPECT_EQ(album->videoCoverPath(), "noImg.png");
  album->resetScrollViewWithImagesArray({"a.png", "b.png"}, false);
  driver.pump();
  // The count includes the video cover: one cover plus two images gives 3.
  EXPECT_EQ(album->imagesCount(), 3);
  // Positions: copy of the last image, cover, image 0, image 1, copy of the cover.
  std::vector<int> tags;
  for (const auto& page : album->imagesScrollView()->subviews()) tags.push_back(page->tag());
  // Images carry their index as the tag, and the cover and its copy carry 1000. The first position
  // holds a copy of image 1, the last image.
  EXPECT_EQ(tags, (std::vector<int>{1, 1000, 0, 1, 1000}));
  ASSERT_EQ(pageAt(1)->subviews().size(), 1u);
  auto play = std::dynamic_pointer_cast<ui::ImageView>(pageAt(1)->subviews()[0]);
  ASSERT_TRUE(play);
  EXPECT_EQ(play->imageName(), "playback");
  // The 65×65 play icon is centred in the 320×200 page: (320 − 65) / 2 = 127.5 and (200 − 65) / 2
  // = 67.5.
  EXPECT_EQ(play->frame(), (gfx::Rect{127.5, 67.5, 65, 65}));

  // Both the tapped cover and its copy report the video URL. The page at position 3 reports index
  // 1 from its tag, and the unrelated view adds no log entry.
  ASSERT_TRUE(driver.tap(pageAt(1)));
  album->clickImage(*pageAt(4));  // the cover's copy
  album->clickImage(*pageAt(3));
  ui::View other;
  album->clickImage(other);  // neither a page nor a button
  EXPECT_EQ(taps->log, (std::vector<std::string>{"video file:///videos/clip.mp4", "video file:///videos/clip.mp4", "image 1"}));
}

TEST_F(PhotoAlbumTest, ScrollingBackFromTheFirstItemLandsOnTheRealLastItem) {
  album->resetScrollViewWithImagesArray({"a.png", "b.png", "c.png"}, false);
  driver.pump();
  // Drags back from the first real item onto the copy of the last item; the dot switches to 2
  // straight away.
  driver.drag(*album->imagesScrollView(), 200, 0, {300, 0});
  EXPECT_EQ(dot(), 2);
  // After the scroll settles, the offset is 960, which is the real third item, not the copy at
  // position 0.
  driver.advance(1);
  EXPECT_DOUBLE_EQ(offset(), 960);
  EXPECT_EQ(dot(), 2);
}

TEST_F(PhotoAlbumTest, LeavingTheScreenEndsAutoplayAndARebuildDropsOldPages) {
  album->resetScrollViewWithImagesArray({"a.png", "b.png"}, true);
  driver.pump();
  ASSERT_TRUE(album->isAutoplaying());
  // Taking the album off screen stops autoplay without any other call.
  album->removeFromSuperview();
  EXPECT_FALSE(album->isAutoplaying());

  // Rebuilding with an empty list removes every page from the earlier build and hides the dots
  // strip.
  album->resetScrollViewWithImagesArray({}, false);
  EXPECT_TRUE(album->imagesScrollView()->subviews().empty());
  EXPECT_TRUE(album->bottomView()->isHidden());
}

}  // namespace

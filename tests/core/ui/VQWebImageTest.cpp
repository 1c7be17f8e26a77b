/*
 * Checks that VQWebImage::setImage never leaves a view showing the picture of a record it was
 * given earlier: after each call the view shows the new picture once it has loaded, the
 * placeholder, or nothing. The fixture serves solid-colour pictures from the harness's server and
 * counts the view's drawn pixels near a colour, so a result is judged by what appears on screen.
 * imageName() checks the placeholder directly, and settle() lets pending loads finish before the
 * pixels are counted. In the slow case the server's handler blocks on a condition, so a reply can
 * arrive after the view has moved on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "core/ui/VQWebImage.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ScreenHarness.h"

namespace {

const gfx::Color kGreen = gfx::Color::rgb255(0, 200, 0);
const gfx::Color kBlue = gfx::Color::rgb255(0, 0, 220);
// An image name, compared as-is with view->imageName(); every call in these tests passes it, or
// nothing.
constexpr const char* kPlaceholder = "个人中心-默认头像";

class WebImageTest : public ScreenHarness {
 protected:
  // gtest builds a new fixture for each test, so each test starts with a fresh, empty view and
  // freshly served pictures.
  std::shared_ptr<ui::ImageView> view = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, 20, 20});
  // servePicture registers a path on the server and returns the address later passed to setImage;
  // green and blue differ so one picture can be told from the next.
  std::string green = drawn::servePicture(server, "/green.png", kGreen);
  std::string blue = drawn::servePicture(server, "/blue.png", kBlue);

  // The pixels of the view drawn in the colour.
  size_t shown(const gfx::Color& colour) {
    // Counts the pixels within the view's bounds that are near the colour in a picture drawn of
    // the view; the tests expect either kAll or 0.
    return drawn::count(*drawn::picture(*view), view->bounds(), drawn::near(colour));
  }
  static constexpr size_t kAll = 40 * 40;
};

TEST_F(WebImageTest, AViewGivenAnotherRecordShowsItsPictureOrThePlaceholderNeverTheFormerOne) {
  VQWebImage::setImage(view, green, kPlaceholder);
  // Checked before settle(), so the placeholder has to be set during the call itself.
  EXPECT_EQ(view->imageName(), kPlaceholder) << "the placeholder shows while the picture is on its way";
  settle();
  EXPECT_EQ(shown(kGreen), kAll);

  // A record without a picture: its placeholder, at once and for good.
  VQWebImage::setImage(view, "", kPlaceholder);
  // Checked before settle(): clearing takes effect during the call, not when some later load
  // finishes.
  EXPECT_EQ(shown(kGreen), 0u);
  EXPECT_EQ(view->imageName(), kPlaceholder);
  settle();
  // Settling afterwards shows that no pending green load draws over the cleared view.
  EXPECT_EQ(shown(kGreen), 0u);

  // Another picture replaces the placeholder; one that cannot be had leaves the placeholder, not it.
  VQWebImage::setImage(view, blue, kPlaceholder);
  settle();
  EXPECT_EQ(shown(kBlue), kAll);
  // No handler is registered for /missing.png, so this load cannot succeed; blue must still be
  // gone.
  VQWebImage::setImage(view, server.url() + "/missing.png", kPlaceholder);
  settle();
  EXPECT_EQ(shown(kBlue), 0u);
  EXPECT_EQ(view->imageName(), kPlaceholder);

  // Without a placeholder the view shows nothing of the former record either.
  VQWebImage::setImage(view, green);
  settle();
  VQWebImage::setImage(view, "");
  // With no placeholder, an empty address leaves the view with no image at all, at once.
  EXPECT_FALSE(view->image());
  settle();
  EXPECT_EQ(shown(kGreen), 0u);
}

TEST_F(WebImageTest, APictureStillOnItsWayForTheFormerRecordNeverLands) {
  const auto png = gfx::Image::filled(8, 8, kGreen)->pngData();
  const auto reply = testing_support::Reply::text(std::string(png.begin(), png.end()), "image/png");
  // Blocks the reply until released_ is true, so the request stays outstanding while the view is
  // given another record.
  server.on("/slow.png", [this, reply](const testing_support::RecordedRequest&) {
    std::unique_lock lock(heldMutex_);
    // The 120-second cap lets the handler return even if the release never comes.
    heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
    return reply;
  });
  VQWebImage::setImage(view, server.url() + "/slow.png", kPlaceholder);
  // Waiting until the server has recorded the request makes sure the load is really in flight when
  // the view is reassigned; otherwise the test could pass without any race.
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return !server.requestsTo("/slow.png").empty(); }));
  VQWebImage::setImage(view, "", kPlaceholder);
  // The green reply is let through only after the reassignment, so a load that ignored the change
  // would draw green during settle().
  releaseHeld();
  settle();
  EXPECT_EQ(shown(kGreen), 0u);
  EXPECT_EQ(view->imageName(), kPlaceholder);
}

TEST_F(WebImageTest, TheSameAddressAgainKeepsThePictureWithoutAPlaceholderInBetween) {
  VQWebImage::setImage(view, green, kPlaceholder);
  settle();
  // The second call uses the same address and is checked before settle(), so the already shown
  // picture has to stay through the call.
  VQWebImage::setImage(view, green, kPlaceholder);
  EXPECT_EQ(shown(kGreen), kAll) << "a reloaded row does not flash its placeholder";
  settle();
  EXPECT_EQ(shown(kGreen), kAll);
}

}  // namespace

// The launch picture and countdown: what the server sends, what is kept, what the launch screen
// shows, and the skip button's countdown.
#include <algorithm>
#include <fstream>
#include <limits>

#include "tests/app/AppTestSupport.h"

#include "app/VQLaunchManager.h"
#include "core/ui/UIButton+RXTimer.h"
#include "platform/base/FileSystem.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/testing/Wait.h"
#include "platform/testing/ui/Driver.h"
#include "tests/support/DrawnPixels.h"

using app_test::AppTest;
using app_test::envelope;
using testing_support::Reply;

namespace {

// Shorthand for the launch manager singleton that every test below acts on.
VQLaunchManager& manager() { return VQLaunchManager::sharedInstance(); }

// Encodes a solid width-by-height picture of one colour as PNG bytes for the test server.
std::string pngBytes(int width, int height, const gfx::Color& color) {
  const auto png = gfx::Image::filled(width, height, color)->pngData();
  return std::string(png.begin(), png.end());
}

// Full-screen pictures are decoded anew on each ask, so the same picture is told by its pixels.
::testing::AssertionResult samePicture(const gfx::ImagePtr& a, const gfx::ImagePtr& b) {
  // Compares pixel size, scale and RGBA bytes. A failure names both sizes, so a size mismatch
  // reads at a glance.
  if (!a || !b) return ::testing::AssertionFailure() << "no picture";
  if (a->pixelWidth() != b->pixelWidth() || a->pixelHeight() != b->pixelHeight() || a->scale() != b->scale() ||
      !std::ranges::equal(a->rgba(), b->rgba())) {
    return ::testing::AssertionFailure() << a->pixelWidth() << "x" << a->pixelHeight() << " is not "
                                         << b->pixelWidth() << "x" << b->pixelHeight() << " or differs";
  }
  return ::testing::AssertionSuccess();
}

// The address of the last saved launch picture. It is nullopt once the picture has been removed.
std::optional<std::string> storedAddress() {
  return base::UserDefaults::standard().stringForKey(VQUserDefaultsKeys::kLaunchImageData);
}

}  // namespace

class LaunchDataTest : public AppTest {
 protected:
  // Serves four pictures: an 8 by 4 white JPEG, a 4 by 6 black PNG, a body that is no picture, and
  // a 404.
  LaunchDataTest() {
    server.reply("/pictures/a.jpg", Reply::text(jpegBytes(), "image/jpeg"));
    server.reply("/pictures/b.png", Reply::text(pngBytes(4, 6, gfx::Color::blackColor()), "image/png"));
    server.reply("/pictures/broken.png", Reply::text("not a picture", "image/png"));
    server.reply("/pictures/missing.png", Reply::text("gone", "text/plain", 404));
    fillLoginState();
  }

  static std::string jpegBytes() {
    const auto jpeg = gfx::Image::filled(8, 4, gfx::Color::whiteColor())->jpegData(0.9);
    return std::string(jpeg.begin(), jpeg.end());
  }

  // Settling after the request lets both the API reply and any picture download finish before the
  // expectations run.
  void answer(const base::Value& reply) {
    server.reply(api("App/Page"), Reply::json(reply));
    manager().requestLaunchData();
    settle();
  }
  std::string picture(const std::string& name) const { return server.url() + "/pictures/" + name; }
  size_t downloadsOf(const std::string& name) const { return server.requestsTo("/pictures/" + name).size(); }
};

TEST_F(LaunchDataTest, ANewPictureIsSavedAsPngAndTheSameAddressIsNotFetchedAgain) {
  // The time arrives as the text "5" and is still read as 5 seconds.
  answer(envelope(200, {{"data", picture("a.jpg")}, {"time", "5"}}));
  ASSERT_EQ(downloadsOf("a.jpg"), 1u);
  EXPECT_EQ(storedAddress(), picture("a.jpg"));
  EXPECT_EQ(manager().localSaveLaunchTime(), 5);
  const auto saved = base::FileSystem::readBytes(VQLaunchManager::launchImageFilePath());
  ASSERT_TRUE(saved);
  // The file was served as JPEG but is kept as PNG, judged by its leading bytes.
  EXPECT_EQ(gfx::Image::sniffFormat(std::span(reinterpret_cast<const uint8_t*>(saved->data()), saved->size())),
            gfx::ImageFormat::Png);
  EXPECT_EQ(manager().localSaveImage()->pixelWidth(), 8);
  EXPECT_EQ(server.requestsTo(api("App/Page")).back().formValue("token"), "T0KEN");

  // Same address again, with the time now a number: the picture is not downloaded a second time.
  answer(envelope(200, {{"data", picture("a.jpg")}, {"time", 5}}));
  EXPECT_EQ(downloadsOf("a.jpg"), 1u);
}

TEST_F(LaunchDataTest, FailedDownloadsAndRefusedRepliesKeepTheSavedPicture) {
  answer(envelope(200, {{"data", picture("b.png")}, {"time", 6}}));
  ASSERT_EQ(storedAddress(), picture("b.png"));

  struct Case {
    const char* name;
    base::Value reply;
  };
  // Every case must leave b.png, its width of 4 and the time of 6 in place. Even "code not 200"
  // carries a time of 9 that must not be kept.
  const Case cases[] = {
      {"not found", envelope(200, {{"data", picture("missing.png")}, {"time", 6}})},
      {"not a picture", envelope(200, {{"data", picture("broken.png")}, {"time", 6}})},
      {"code not 200", envelope(500, {{"data", ""}, {"time", 9}})},
      {"data not a text", envelope(200, {{"data", {{"url", picture("a.jpg")}}}, {"time", 6}})},
      {"not a web address", envelope(200, {{"data", "file:///etc/passwd"}, {"time", 6}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer(c.reply);
    EXPECT_EQ(storedAddress(), picture("b.png"));
    EXPECT_EQ(manager().localSaveImage()->pixelWidth(), 4);
    EXPECT_EQ(manager().localSaveLaunchTime(), 6);
  }
}

TEST_F(LaunchDataTest, AnEmptyAddressRemovesThePictureAndNoTimeMeansThreeSeconds) {
  answer(envelope(200, {{"data", picture("b.png")}, {"time", 8}}));
  ASSERT_TRUE(base::FileSystem::exists(VQLaunchManager::launchImageFilePath()));

  answer(envelope(200, {{"data", ""}}));
  EXPECT_FALSE(base::FileSystem::exists(VQLaunchManager::launchImageFilePath()));
  EXPECT_FALSE(storedAddress());
  // With no time in the answer, the countdown falls back to 3.
  EXPECT_EQ(manager().localSaveLaunchTime(), 3);
  // With the file gone, the picture comes from the bundle. The default display mode maps to
  // DefaultLaunch4.7.
  EXPECT_TRUE(samePicture(manager().localSaveImage(), gfx::Image::named("DefaultLaunch4.7")));
}

// The saved file is a PNG of the picture delivered, whatever the format it came in, and the next
// launch shows that picture. A newer answer wins over a download still in flight.
TEST_F(LaunchDataTest, TheSavedFileIsAPngOfThePictureAndANewerAnswerWinsOverADownloadInFlight) {
  // A lossy JPEG, so the saved file is checked against the decoded pixels and not against the
  // delivered bytes.
  const auto blue = gfx::Image::filled(6, 2, gfx::Color::rgb255(20, 120, 220))->jpegData(1.0);
  server.reply("/pictures/c.jpg", Reply::text(std::string(blue.begin(), blue.end()), "image/jpeg"));
  const auto asBytes = [](const std::string& text) {
    return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  };
  // The same pixels, at whatever scale each was made.
  const auto samePixels = [](const gfx::ImagePtr& a, const gfx::ImagePtr& b) {
    // Unlike samePicture, scale is ignored, since a file decoded from disk and a picture decoded
    // from the server may differ in scale.
    return a && b && a->pixelWidth() == b->pixelWidth() && a->pixelHeight() == b->pixelHeight() &&
           std::ranges::equal(a->rgba(), b->rgba());
  };
  struct Case {
    const char* name;
    std::string delivered;
  };
  const Case cases[] = {{"b.png", pngBytes(4, 6, gfx::Color::blackColor())},
                        {"c.jpg", std::string(blue.begin(), blue.end())}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer(envelope(200, {{"data", picture(c.name)}, {"time", 8}}));
    EXPECT_EQ(storedAddress(), picture(c.name));
    const auto saved = base::FileSystem::readBytes(VQLaunchManager::launchImageFilePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(gfx::Image::sniffFormat(asBytes(*saved)), gfx::ImageFormat::Png);
    const auto delivered = gfx::Image::decode(asBytes(c.delivered));
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(samePixels(gfx::Image::decode(asBytes(*saved)), delivered)) << "the file is not the picture delivered";
    EXPECT_TRUE(samePixels(manager().localSaveImage(), delivered)) << "the next launch shows another picture";
  }

  // The picture a.jpg is still on its way when the server says there is none.
  manager().achieveNetworkImageURLStr(picture("a.jpg"));
  // Clearing the address right after starting the a.jpg download must win. The single download
  // request counts the one started here.
  manager().achieveNetworkImageURLStr(std::nullopt);
  settle();
  EXPECT_EQ(downloadsOf("a.jpg"), 1u);
  EXPECT_FALSE(base::FileSystem::exists(VQLaunchManager::launchImageFilePath()));
  EXPECT_FALSE(storedAddress());
  // The folder is empty, so the late a.jpg was not written under any name.
  EXPECT_EQ(base::FileSystem::list(VQLaunchManager::launchImageFolderPath()), std::vector<std::string>{});
}

// Only a missing file selects the bundle's picture: a saved file that does not decode shows none,
// and the launch screen's white ground shows behind the skip button.
TEST(VQLaunchManager, AStoredPictureThatDoesNotDecodeShowsNoPicture) {
  base::FileSystem::createDirectories(VQLaunchManager::launchImageFolderPath());
  // The bytes begin like a PNG but do not decode. Because a file exists, the bundle picture is not
  // used.
  ASSERT_TRUE(base::FileSystem::writeAtomically(VQLaunchManager::launchImageFilePath(), "\x89PNG garbage"));
  EXPECT_FALSE(manager().localSaveImage());
  // Starting from a real 1 by 1 image makes the null seen afterwards prove that the callback
  // handed over null.
  gfx::ImagePtr loaded = gfx::Image::filled(1, 1, gfx::Color::blackColor());
  bool done = false;
  manager().loadLocalSaveImage([&](gfx::ImagePtr image) { loaded = std::move(image), done = true; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return done; }));
  EXPECT_FALSE(loaded);
}

TEST(VQLaunchManager, TheBundlePictureFollowsTheDisplayMode) {
  struct Case {
    std::optional<gfx::Size> mode;
    const char* name;
  };
  // 640x960 maps to 3.5 and 640x1136 to 4. 1242x2208 and 1125x2001 map to 5.5, while 750x1334,
  // 1536x2048 and no mode at all fall back to 4.7.
  const Case cases[] = {
      {gfx::Size{640, 960}, "DefaultLaunch3.5"},   {gfx::Size{640, 1136}, "DefaultLaunch4"},
      {gfx::Size{1242, 2208}, "DefaultLaunch5.5"}, {gfx::Size{1125, 2001}, "DefaultLaunch5.5"},
      {gfx::Size{750, 1334}, "DefaultLaunch4.7"},  {gfx::Size{1536, 2048}, "DefaultLaunch4.7"},
      {std::nullopt, "DefaultLaunch4.7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Screen::main().setCurrentMode(c.mode);
    EXPECT_EQ(VQLaunchManager::defaultLaunchImageName(), c.name);
    EXPECT_TRUE(gfx::Image::named(c.name)) << "the bundle lacks the picture";
  }
}

// Under three seconds counts three; any longer countdown the server asked for stands as it is.
TEST(VQLaunchManager, TheCountdownIsAtLeastThreeSeconds) {
  struct Case {
    std::optional<int64_t> stored;
    int64_t expected;
  };
  // Missing, zero, 1, 2, negative and the minimum all count 3. The maximum stays as it is, so
  // nothing wraps or clamps at the top.
  for (const Case& c : {Case{std::nullopt, 3}, Case{0, 3}, Case{1, 3}, Case{2, 3}, Case{-4, 3}, Case{3, 3}, Case{5, 5},
                        Case{30, 30}, Case{31, 31}, Case{3600, 3600},
                        Case{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
                        Case{std::numeric_limits<int64_t>::min(), 3}}) {
    SCOPED_TRACE(c.stored.value_or(-99));
    // For the missing case the key is removed, so the default is read from no stored value at all.
    if (c.stored) manager().achieveLaunchTime(*c.stored);
    else base::UserDefaults::standard().removeObject(VQUserDefaultsKeys::kLaunchTime);
    EXPECT_EQ(manager().localSaveLaunchTime(), c.expected);
  }
}

TEST_F(AppTest, TheLaunchScreenCountsDownItsSkipTitleAndFinishesOnTime) {
  for (int64_t seconds : {3, 5}) {
    SCOPED_TRACE(seconds);
    manager().achieveLaunchTime(seconds);
    // The first round launches the app. The second rebuilds only the launch screen on the same
    // delegate.
    if (!delegate) launch();
    else delegate->setupLaunchViewController();
    auto screen = std::dynamic_pointer_cast<VQLaunchViewController>(delegate->window->rootViewController());
    ASSERT_TRUE(screen);
    // No picture is saved, so the screen loads the bundle's default once the load finishes.
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->backgroundView->image() != nullptr; }));
    EXPECT_TRUE(samePicture(screen->backgroundView->image(), gfx::Image::named("DefaultLaunch4.7")));
    base::RunLoop::main().pump();
    // For 5 seconds the title reads down from 5 to 1, one per second, while the state stays
    // Launching. The advance after showing 1 ends the countdown and moves the root to Login.
    for (int64_t shown = seconds; shown >= 1; --shown) {
      EXPECT_EQ(screen->dismissButton->titleForState(ui::ControlStateNormal), "跳过 " + std::to_string(shown));
      EXPECT_EQ(delegate->rootState(), AppDelegate::RootState::Launching);
      base::RunLoop::main().advance(1);
    }
    EXPECT_EQ(delegate->rootState(), AppDelegate::RootState::Login);
    EXPECT_EQ(screen->backgroundView->alpha(), 1) << "the picture faded in";
  }
}

// The picture saved after a login shows from the next launch on, fading in over the screen's white
// for two seconds; a saved file that does not decode leaves the white.
TEST_F(AppTest, TheNextLaunchShowsTheSavedPictureFadingInOverWhite) {
  struct Case {
    const char* name;
    std::string saved;
    gfx::Color shown;
  };
  const Case cases[] = {
      {"a saved picture", pngBytes(8, 4, gfx::Color::redColor()), gfx::Color::redColor()},
      {"a file that is no picture", "\x89PNG garbage", gfx::Color::whiteColor()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base::FileSystem::createDirectories(VQLaunchManager::launchImageFolderPath());
    ASSERT_TRUE(base::FileSystem::writeAtomically(VQLaunchManager::launchImageFilePath(), c.saved));
    if (!delegate) launch();
    else delegate->setupLaunchViewController();
    auto screen = std::dynamic_pointer_cast<VQLaunchViewController>(delegate->window->rootViewController());
    ASSERT_TRUE(screen);
    const auto& picture = *screen->backgroundView;
    // How opaque the picture shows now, its fade included.
    const auto shownAlpha = [&] {
      const auto shown = ui::Animator::shared().presentationValue(&picture, "alpha");
      return shown ? std::get<double>(*shown) : picture.alpha();
    };
    // A person looks while the workers finish; the clock stands.
    ASSERT_TRUE(testing::Driver::waitUntil([] { return base::RunLoop::main().isIdle(); }));
    EXPECT_EQ(shownAlpha(), 0);
    base::RunLoop::main().advance(1);
    EXPECT_GT(shownAlpha(), 0.2);
    // One second into a two-second fade, the alpha lies strictly between 0.2 and 0.8.
    EXPECT_LT(shownAlpha(), 0.8);
    base::RunLoop::main().advance(1.1);
    EXPECT_EQ(shownAlpha(), 1);
    // At 2.1 seconds the launch screen is still up, since the countdown lasts at least 3 seconds.
    ASSERT_EQ(delegate->rootState(), AppDelegate::RootState::Launching);

    // In the middle of the screen only the picture or the white can be.
    const auto shot = drawn::picture(*screen->view());
    // The centre pixel must lie within 8 of the expected colour: red for the saved picture, or
    // white where the file does not decode.
    EXPECT_TRUE(drawn::near(c.shown, 8)(shot->pixelAt(shot->pixelWidth() / 2, shot->pixelHeight() / 2)));
  }
}

TEST(RXTimer, ACountdownOfNoSecondsFinishesAtTheFirstTickWithoutATitle) {
  auto button = ui::Button::make();
  int finished = 0;
  // Counts only the calls that report the countdown finished.
  RXTimer::countDownWithSecond(button, 0, [&finished](bool done) { finished += done; });
  EXPECT_EQ(finished, 0) << "the first tick comes on the main queue";
  base::RunLoop::main().pump();
  EXPECT_EQ(finished, 1);
  // Three more seconds bring no further call, and the button never gets a title.
  base::RunLoop::main().advance(3);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(button->titleForState(ui::ControlStateNormal));
}

TEST(RXTimer, TheResendCountdownDisablesTheButtonForItsSeconds) {
  auto button = ui::Button::make();
  button->setTitle(std::string("获取验证码"));
  RXTimer::addTimerToCountDownWithSecond(button, 60);
  base::RunLoop::main().pump();
  EXPECT_FALSE(button->isEnabled());
  // The first tick already shows 59, and the button stays disabled through the count down to 0.
  EXPECT_EQ(button->currentTitle(), "重新获取(59)");
  base::RunLoop::main().advance(59);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->currentTitle(), "重新获取(0)");
  base::RunLoop::main().advance(1);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->currentTitle(), "获取验证码");
  // After the last tick the title is restored and the button enabled, and no timer is left
  // scheduled.
  EXPECT_EQ(base::RunLoop::main().timerCount(), 0u) << "the countdown's timer is still scheduled";
}

// The version check at launch against a test server: what the server announces against the
// installed build ("20" in the bundle) and the build the user passed over, and the update alert in
// its own window in both modes.
#include "app/VQCheckVersion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/VQUpdateAlertView.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"

namespace {

using testing_support::Reply;

// The address every announcement carries. The opened-URL checks compare against it.
constexpr const char* kHref = "https://example.com/lumora.ipa";

// Builds a reply in the shape the check reads: code 200 and a data object with edition, href,
// must_update and description. The edition is a base::Value, so cases can send it as a number or
// as text such as "26".
base::Value announcement(base::Value edition, bool mustUpdate, std::string description = "修复了若干问题") {
  return {{"code", 200},
          {"msg", ""},
          {"data", {{"edition", edition}, {"href", kHref}, {"must_update", mustUpdate}, {"description", description}}}};
}

class CheckVersionTest : public ScreenHarness {
 protected:

  void announce(const base::Value& reply) { server.reply("/update/update", Reply::json(reply)); }
  // Checks once and lets the answer arrive.
  void check() {
    // Waiting for the answer counter to rise, rather than for an alert, also ends the wait for
    // replies that show nothing. The pump after it lets the alert get built.
    const size_t before = VQCheckVersion::singleton().answers();
    VQCheckVersion::singleton().checkVersion();
    // Not settle(): the alert's spring-in is looked at while it runs.
    ASSERT_TRUE(driver.waitUntil([&] { return VQCheckVersion::singleton().answers() > before; }));
    driver.pump();
  }
  std::shared_ptr<VQUpdateAlertView> alert() const { return driver.findOf<VQUpdateAlertView>(); }
  // The build the user last passed over, as an integer in user defaults; 0 when nothing is stored.
  static int64_t passedOver() {
    return base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kApplicationLatestLocationBuild);
  }
  static double screenWidth() { return ui::Screen::main().bounds().size.width; }
  static double screenHeight() { return ui::Screen::main().bounds().size.height; }
};

TEST_F(CheckVersionTest, AsksTheHostRootWithTheInstalledBuild) {
  announce(announcement(0, false));
  check();
  const auto request = server.requestsTo("/update/update").at(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.queryValue("client"), "ios");
  // 20 is the installed build. It travels in the query of a POST whose form stays empty.
  EXPECT_EQ(request.queryValue("edition"), "20");
  EXPECT_EQ(request.queryValue("from"), "1");
  EXPECT_TRUE(request.form.empty());
  EXPECT_FALSE(VQCheckVersion::singleton().mustUpdate());
}

TEST_F(CheckVersionTest, NothingNewerShowsNothingAndStoresNothing) {
  struct Case {
    const char* what;
    Reply reply;
    int64_t stored;
  };
  // Only an edition above both the installed 20 and the stored passed-over build would show an
  // alert. 28 against a stored 30 shows nothing, and malformed or failed replies leave the stored
  // value as it was.
  const Case cases[] = {
      {"no update", Reply::json(announcement(0, false)), 0},
      {"same build", Reply::json(announcement(20, false)), 0},
      {"older build", Reply::json(announcement("19", false)), 0},
      {"passed over a newer one", Reply::json(announcement(28, false)), 30},
      {"no announcement", Reply::json({{"code", 200}}), 0},
      {"announcement not an object", Reply::json({{"code", 200}, {"data", "26"}}), 0},
      {"server error", Reply::text("oops", "text/html", 500), 0},
      {"not JSON", Reply::text("{{{", "text/html"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets its own stored build first, so what one case leaves behind does not feed the
    // next.
    base::UserDefaults::standard().setInteger(c.stored, VQUserDefaultsKeys::kApplicationLatestLocationBuild);
    server.reply("/update/update", c.reply);
    check();
    EXPECT_FALSE(alert());
    EXPECT_EQ(passedOver(), c.stored);
  }
}

TEST_F(CheckVersionTest, NormalUpdateRemembersTheBuildHidesAndOpensTheAddress) {
  announce(announcement(26, false));
  check();
  auto shown = alert();
  ASSERT_TRUE(shown);
  auto window = shown->alertWindow();
  ASSERT_TRUE(window);
  // The alert sits in its own window, one level above the standard alert level, and that window is
  // made key.
  EXPECT_EQ(window->windowLevel(), ui::Window::kLevelAlert + 1);
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_EQ(shown->contentTextView.lock()->text(), "修复了若干问题");
  // In normal mode the update and cancel buttons share the screen width less 80 equally. For
  // example, 375 wide gives 147.5 each.
  EXPECT_DOUBLE_EQ(shown->updateButtonWidth.lock()->constant(), (screenWidth() - 80) / 2);
  gfx::TextLayoutOptions width;
  width.maxWidth = screenWidth() - 96;
  const double measured = gfx::TextMetrics::boundingSize("修复了若干问题", gfx::Font::systemFont(15), width).height;
  // The text height is the notes measured at 15-point system font within the screen width less 96,
  // rounded up, plus 16. For example, a measured 17.9 gives 34.
  EXPECT_DOUBLE_EQ(shown->contentTextViewHeight.lock()->constant(), std::ceil(measured) + 16);
  EXPECT_TRUE(shown->bgView.lock()->layer().animationForKey("positionAnimation"));
  EXPECT_TRUE(shown->bgView.lock()->layer().animationForKey("scaleAnimation"));
  // The three spring-in animations are still attached because check() pumps once rather than
  // settling.
  EXPECT_TRUE(shown->dimmingView.lock()->layer().animationForKey("opacityAnimation"));

  ASSERT_TRUE(driver.tap(shown->updateButton()));
  EXPECT_EQ(passedOver(), 26);
  // One tap both records build 26 as passed over and opens the announced address once.
  EXPECT_EQ(ui::Application::shared().openedURLs(), (std::vector<std::string>{kHref}));
  EXPECT_TRUE(shown->bgView.lock()->layer().animationForKey("offscreenAnimation"));
  driver.advance(0.6);
  EXPECT_FALSE(alert());
  EXPECT_FALSE(shown->alertWindow());
  std::weak_ptr<ui::Window> gone = window;
  window.reset();
  // Once the test drops its own reference, the weak pointer expires, so nothing else keeps the
  // closed window alive.
  EXPECT_TRUE(gone.expired());

  // The same build is not announced again; the next one is.
  check();
  EXPECT_FALSE(alert());
  announce(announcement(27, false));
  check();
  EXPECT_TRUE(alert());
}

TEST_F(CheckVersionTest, CancelRemembersTheBuildWithoutOpeningAnything) {
  announce(announcement(26, false));
  check();
  auto shown = alert();
  ASSERT_TRUE(shown);
  // Cancel records the build the same way the update button does, so the next check with edition
  // 26 shows nothing.
  ASSERT_TRUE(driver.tap(shown->cancelButton()));
  EXPECT_EQ(passedOver(), 26);
  EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
  driver.advance(0.6);
  EXPECT_FALSE(alert());
  check();
  EXPECT_FALSE(alert());
}

// Forced: the update button opens the address and leaves the alert up; "取消" is there beside it,
// and it alone takes the alert away.
TEST_F(CheckVersionTest, ForcedUpdateOpensTheAddressAndStaysUntilCancelled) {
  // The edition arrives as text here and still counts as newer than 20.
  announce(announcement("26", true));
  check();
  auto shown = alert();
  ASSERT_TRUE(shown);
  driver.advance(1);  // sprung in
  // In forced mode the update button alone takes the width less 80, both as a constraint and as
  // the laid-out frame after the spring-in.
  EXPECT_DOUBLE_EQ(shown->updateButtonWidth.lock()->constant(), screenWidth() - 80);
  EXPECT_DOUBLE_EQ(shown->updateButton()->frame().width(), screenWidth() - 80);
  auto cancel = driver.findByText("取消");
  ASSERT_TRUE(cancel);
  EXPECT_TRUE(testing::Driver::isVisible(*cancel)) << "within reach, not under the update button";
  EXPECT_TRUE(testing::Driver::isVisible(*shown->updateButton()));
  EXPECT_FALSE(shown->updateButton()->frame().intersects(cancel->frame()));

  ASSERT_TRUE(driver.tap(shown->updateButton()));
  // Two taps open the address twice and keep the alert, and no build is recorded while the alert
  // stays up.
  ASSERT_TRUE(driver.tap(shown->updateButton()));
  driver.advance(1);
  EXPECT_TRUE(alert());
  EXPECT_EQ(passedOver(), 0);
  EXPECT_EQ(ui::Application::shared().openedURLs(), (std::vector<std::string>{kHref, kHref}));

  ASSERT_TRUE(driver.tap("取消"));
  EXPECT_EQ(passedOver(), 26);
  driver.advance(0.6);
  EXPECT_FALSE(alert());
  // Taking the alert away with cancel opens nothing more, so the list stays at the two earlier
  // opens.
  EXPECT_EQ(ui::Application::shared().openedURLs().size(), 2u);
}

TEST_F(CheckVersionTest, NotesDefaultToTheDisplayNameAndLongNotesStopAboveTheScreenEdge) {
  announce(announcement(26, false, ""));
  check();
  ASSERT_TRUE(alert());
  // With empty notes, a default text naming the app is shown instead of a blank view.
  EXPECT_EQ(alert()->contentTextView.lock()->text(), "下载最新版Lumora");
  driver.tap(alert()->cancelButton());
  driver.advance(0.6);

  std::string longNotes;
  for (int i = 0; i < 200; ++i) longNotes += "这一版修复了许多问题。\n";
  announce(announcement(27, false, longNotes));
  check();
  ASSERT_TRUE(alert());
  // Two hundred lines would overflow, so the height stops at the screen height less 230.
  EXPECT_DOUBLE_EQ(alert()->contentTextViewHeight.lock()->constant(), screenHeight() - 230);
}

TEST_F(CheckVersionTest, AddressThatIsNoURLOpensNothingButStillRemembers) {
  base::Value reply = announcement(26, false);
  reply["data"]["href"] = "not an address";
  announce(reply);
  check();
  ASSERT_TRUE(alert());
  driver.tap(alert()->updateButton());
  // An href that does not parse as a URL opens nothing, yet the build is still recorded as passed
  // over.
  EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
  EXPECT_EQ(passedOver(), 26);
}

}  // namespace

// The agreement panel on the clock: it springs in before the page loads, tells its delegate only
// what the delegate answers, and reports the slide-out only after it has ended.
#include "core/login/VQAgreementView.h"

#include <future>
#include <optional>
#include <set>
#include <variant>

#include <gtest/gtest.h>

#include "core/ui/VQProgressHUD.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/core/login/LoginFixture.h"

using namespace login_test;

namespace {

class RecordingAgreementDelegate : public VQAgreementConfirmDelegate {
 public:
  explicit RecordingAgreementDelegate(bool answers) : answers_(answers) {}
  bool respondsToConfirmAgreementView() const override { return answers_; }
  bool respondsToAgreementViewDidHidden() const override { return answers_; }
  void confirmAgreementView(VQAgreementView& view) override {
    ++confirms;
    view.hidden();
  }
  void agreementViewDidHidden(VQAgreementView& view) override {
    hiddenWhileOnWindow = view.superview() != nullptr;
    ++hiddens;
  }
  int confirms = 0;
  int hiddens = 0;
  bool hiddenWhileOnWindow = true;

 private:
  bool answers_;
};

// Holds the page's answer until the test lets it go, however fast the loopback is; lets it go at
// the end at the latest, so that the server's thread is not left waiting.
class PageGate {
 public:
  ~PageGate() { open(); }
  void open() {
    if (opened_) return;
    opened_ = true;
    promise_.set_value();
  }
  testing_support::Handler answering(Reply reply) {
    return [held = held_, reply = std::move(reply)](const RecordedRequest&) {
      held.wait();
      return reply;
    };
  }

 private:
  std::promise<void> promise_;
  std::shared_future<void> held_ = promise_.get_future().share();
  bool opened_ = false;
};

class AgreementViewTest : public LoginTest {
 protected:
  AgreementViewTest() {
    showBlank();
    server.reply("/download/rule.php", Reply::text("<html><body>协议</body></html>", "text/html; charset=utf-8"));
  }
  size_t pageRequests() const { return server.requestsTo("/download/rule.php").size(); }
  // What the layer's animations show of a value now, or the view's own value.
  static double shownY(const ui::View& view) {
    const auto shown = view.layer().presentationValue("position.y");
    return shown ? std::get<double>(*shown) : view.center().y;
  }
  static double shownOpacity(const ui::View& view) {
    const auto shown = view.layer().presentationValue("opacity");
    return shown ? std::get<double>(*shown) : view.alpha();
  }
  // The texts the panel shows (a button and its title label say the same once).
  std::set<std::string> shownTexts(const VQAgreementView& view) const {
    std::set<std::string> texts;
    for (const auto& shown : driver.findAll([&](const ui::View& v) { return v.isDescendantOf(&view); }))
      for (const auto& text : testing::Driver::textsOf(*shown)) texts.insert(text);
    return texts;
  }
};

}  // namespace

TEST_F(AgreementViewTest, ThePageLoadsOnlyAfterThePanelHasSprungIn) {
  // The page is answered only once the test has seen it loading, however fast the loopback is.
  PageGate gate;
  server.on("/download/rule.php", gate.answering(Reply::text("<html><body>协议</body></html>", "text/html; charset=utf-8")));
  auto view = VQAgreementView::make();
  view->show();
  EXPECT_EQ(view->superview(), window);
  EXPECT_EQ(view->frame(), ui::Screen::main().bounds());
  EXPECT_EQ(view->dimmingView()->alpha(), 0.5);
  EXPECT_TRUE(view->dimmingView()->layer().animationForKey("opacityAnimation"));
  EXPECT_TRUE(view->bgView()->layer().animationForKey("scaleAnimation"));
  auto position = std::dynamic_pointer_cast<const ui::SpringAnimation>(
      view->bgView()->layer().animationForKey("positionAnimation"));
  ASSERT_TRUE(position);
  EXPECT_EQ(std::get<double>(position->fromValue), -300);
  EXPECT_EQ(std::get<double>(position->toValue), view->bounds().height() / 2);

  driver.pump();
  EXPECT_EQ(pageRequests(), 0u);
  EXPECT_TRUE(view->contentWebView()->url().empty());
  driver.advance(position->activeDuration() - 0.01);
  EXPECT_TRUE(view->contentWebView()->url().empty()) << "still springing";
  driver.advance(0.02);
  EXPECT_EQ(view->contentWebView()->url(), VQNetworkConst::getGeneralURL() + "/download/rule.php");
  EXPECT_TRUE(view->loadActivity()->isAnimating());
  gate.open();
  ASSERT_TRUE(driver.waitUntil([&] { return !view->contentWebView()->isLoading(); }));
  EXPECT_EQ(pageRequests(), 1u);
  EXPECT_FALSE(view->loadActivity()->isAnimating());
  EXPECT_NE(view->contentWebView()->html().find("协议"), std::string::npos);
}

// Over the page the panel shows only the load's activity: no text of its own while the page loads
// or after it (the page draws its own title, if any), and no text when it fails but the overlay's.
TEST_F(AgreementViewTest, OverThePageOnlyTheLoadActivityShows) {
  // The page answers only once the loading look was seen, however fast the loopback is.
  PageGate gate;
  server.on("/download/rule.php",
            gate.answering(Reply::text("<html><head><title>平台用户协议</title></head><body>协议</body></html>",
                                       "text/html; charset=utf-8")));
  auto view = VQAgreementView::make();
  view->show();
  driver.advance(5);
  EXPECT_TRUE(view->loadActivity()->isAnimating());
  EXPECT_EQ(shownTexts(*view), (std::set<std::string>{"用户协议", "同意"})) << "while loading";
  gate.open();
  ASSERT_TRUE(driver.waitUntil([&] { return !view->contentWebView()->isLoading(); }));
  EXPECT_FALSE(view->loadActivity()->isAnimating());
  EXPECT_EQ(shownTexts(*view), (std::set<std::string>{"用户协议", "同意"})) << "once loaded";
  EXPECT_FALSE(driver.hasText("平台用户协议"));
}

TEST_F(AgreementViewTest, AFailedPageSaysSoAndTheUserCanStillAgree) {
  // Answered while the clock was still being moved on, the failure's message would be gone with
  // the time moved past it: the page fails once the panel has sprung in.
  PageGate gate;
  server.on("/download/rule.php", gate.answering(Reply::text("", "text/html", 500)));
  auto delegate = std::make_shared<RecordingAgreementDelegate>(true);
  auto view = VQAgreementView::make();
  view->setDelegate(delegate);
  view->show();
  driver.advance(5);
  ASSERT_TRUE(view->contentWebView()->isLoading());
  gate.open();
  // The failure is told once the page's transfer has ended and its answer has run.
  ASSERT_TRUE(driver.settle());
  ASSERT_FALSE(view->contentWebView()->isLoading());
  EXPECT_EQ(VQProgressHUD::currentStatus(), "协议获取失败");
  EXPECT_EQ(shownTexts(*view), (std::set<std::string>{"用户协议", "同意"})) << "only the overlay says it";
  EXPECT_FALSE(view->loadActivity()->isAnimating());
  ASSERT_TRUE(driver.tap(view->agreeButton()));
  EXPECT_EQ(delegate->confirms, 1);
}

TEST_F(AgreementViewTest, TheDelegateHearsOfTheRemovalOnlyAfterTheSlideOut) {
  auto delegate = std::make_shared<RecordingAgreementDelegate>(true);
  auto view = VQAgreementView::make();
  view->setDelegate(delegate);
  view->show();
  driver.advance(5);
  ASSERT_TRUE(driver.tap(view->agreeButton()));
  EXPECT_EQ(delegate->confirms, 1);
  auto slide = view->bgView()->layer().animationForKey("offscreenAnimation");
  ASSERT_TRUE(slide);
  EXPECT_EQ(slide->duration, 0.55);
  EXPECT_EQ(view->dimmingView()->alpha(), 0);

  driver.advance(0.5);
  EXPECT_EQ(delegate->hiddens, 0);
  EXPECT_TRUE(view->superview());
  driver.advance(0.06);
  EXPECT_EQ(delegate->hiddens, 1);
  EXPECT_FALSE(delegate->hiddenWhileOnWindow);
  EXPECT_FALSE(view->superview());
}

TEST_F(AgreementViewTest, ADelegateThatAnswersNeitherLeavesTheViewUp) {
  auto delegate = std::make_shared<RecordingAgreementDelegate>(false);
  auto view = VQAgreementView::make();
  view->setDelegate(delegate);
  view->show();
  driver.advance(5);
  ASSERT_TRUE(driver.tap(view->agreeButton()));
  driver.advance(5);
  EXPECT_EQ(delegate->confirms, 0);
  EXPECT_EQ(view->superview(), window);

  // Somebody else hides it: it goes, and the delegate hears nothing it does not answer.
  view->hidden();
  driver.advance(1);
  EXPECT_FALSE(view->superview());
  EXPECT_EQ(delegate->hiddens, 0);
}

// On the clock, the panel drops from above on the shared spring of bounciness 10: it passes the
// middle by about a third of its way, swings back, and comes to rest a little over 2 s after the
// tap; only then is the page asked for. The backdrop darkens to half over 0.4 s (half of that,
// 0.25, at 0.2 s) and, when the panel goes, clears over 0.4 s.
TEST_F(AgreementViewTest, ThePanelSpringsInOnTheClockAndTheBackdropFadesInAndOut) {
  auto delegate = std::make_shared<RecordingAgreementDelegate>(true);
  auto view = VQAgreementView::make();
  view->setDelegate(delegate);
  view->show();
  auto panel = view->bgView();
  auto backdrop = view->dimmingView();
  const double start = VQAgreementView::kPanelStartY;
  const double rest = view->bounds().height() / 2;
  // 0 where the panel starts, 1 at its rest in the middle.
  const auto travelled = [&] { return (shownY(*panel) - start) / (rest - start); };
  EXPECT_DOUBLE_EQ(travelled(), 0);
  EXPECT_DOUBLE_EQ(shownOpacity(*backdrop), 0);

  struct Moment {
    double time;
    double fromTravel, toTravel;
    std::optional<double> backdrop;
  };
  double now = 0;
  for (const Moment& m : {Moment{0.1, 0.35, 0.40, {}}, Moment{0.2, 0.96, 1.0, 0.25}, Moment{0.33, 1.30, 1.35, {}},
                          Moment{0.41, 1.20, 1.30, 0.5}, Moment{0.67, 0.87, 0.91, {}}, Moment{1.0, 1.02, 1.05, {}},
                          Moment{2.0, 0.995, 1.005, {}}}) {
    SCOPED_TRACE(m.time);
    driver.advance(m.time - now);
    now = m.time;
    EXPECT_GE(travelled(), m.fromTravel);
    EXPECT_LE(travelled(), m.toTravel);
    if (m.backdrop) {
      EXPECT_NEAR(shownOpacity(*backdrop), *m.backdrop, 0.005);
    }
    EXPECT_TRUE(panel->layer().animationForKey("positionAnimation")) << "still springing";
    EXPECT_TRUE(view->contentWebView()->url().empty());
  }
  EXPECT_FALSE(backdrop->layer().animationForKey("opacityAnimation"));
  driver.advance(2.08 - now);
  EXPECT_FALSE(panel->layer().animationForKey("positionAnimation"));
  EXPECT_DOUBLE_EQ(shownY(*panel), rest);
  EXPECT_FALSE(view->contentWebView()->url().empty()) << "the page is asked for once the panel rests";

  ASSERT_TRUE(driver.tap(view->agreeButton()));
  EXPECT_DOUBLE_EQ(shownOpacity(*backdrop), 0.5);
  driver.advance(0.2);
  EXPECT_NEAR(shownOpacity(*backdrop), 0.25, 0.005);
  driver.advance(0.21);
  EXPECT_FALSE(backdrop->layer().animationForKey("opacityAnimation"));
  EXPECT_EQ(shownOpacity(*backdrop), 0);
}

// Agreed to while it still springs, the panel slides out from where it shows, without a jump.
TEST_F(AgreementViewTest, AgreeingDuringTheSpringInSlidesOutFromWhereThePanelShows) {
  auto delegate = std::make_shared<RecordingAgreementDelegate>(true);
  auto view = VQAgreementView::make();
  view->setDelegate(delegate);
  view->show();
  auto panel = view->bgView();
  driver.advance(0.33);
  const double shown = shownY(*panel);
  ASSERT_GT(shown, view->bounds().height() / 2 + 100) << "past the middle";
  ASSERT_TRUE(driver.tap(view->agreeButton()));
  EXPECT_DOUBLE_EQ(shownY(*panel), shown);
  const double away = -0.87 * view->bounds().height();
  driver.advance(0.275);
  EXPECT_NEAR(shownY(*panel), (shown + away) / 2, 0.5) << "halfway at half the time";
  driver.advance(0.28);
  EXPECT_EQ(delegate->hiddens, 1);
  EXPECT_FALSE(view->superview());
}

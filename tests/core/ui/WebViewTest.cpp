/*
 * Exercises three UI pieces against real inputs. WebView loads from a local TestServer and reports
 * start, finish and failure through its delegate. The JavaScript confirm and alert hooks are
 * tested once JavaScriptAlert::install() has run, and CalculateLabelSizeUtilView::getViewSize is
 * tested on attributed text. Recorder turns each delegate callback into a string, so the order of
 * the callbacks can be compared as a list, and loads are awaited by polling isLoading().
 */
#include <gtest/gtest.h>

#include "core/ui/CalculateLabelSizeUtilView.h"
#include "core/ui/JavaScriptAlert.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/WebView.h"
#include "platform/testing/Wait.h"

namespace {

// Records delegate callbacks in the order they arrive; a test clears events by hand between loads,
// and a failure carries its error code after the word fail.
class Recorder : public ui::WebViewDelegate {
 public:
  void webViewDidStartLoad(ui::WebView&) override { events.push_back("start"); }
  void webViewDidFinishLoad(ui::WebView&) override { events.push_back("finish"); }
  void didFailLoadWithError(ui::WebView&, const base::Error& error) override {
    events.push_back("fail " + std::to_string(error.code));
  }
  std::vector<std::string> events;
};

}  // namespace

TEST(WebViewTest, LoadsAPageWithARealGetAndReportsIt) {
  testing_support::TestServer server;
  server.on("/download/rule.php", [](const testing_support::RecordedRequest&) {
    return testing_support::Reply::text("<html><body>用户协议</body></html>", "text/html");
  });
  auto web = std::make_shared<ui::WebView>(gfx::Rect{0, 0, 320, 400});
  auto recorder = std::make_shared<Recorder>();
  // Set before loadRequest so that the start callback is recorded too.
  web->setDelegate(recorder);
  web->loadRequest(server.url() + "/download/rule.php");
  // Loading is still in progress right after the call, which is why the test has to wait below.
  EXPECT_TRUE(web->isLoading());
  ASSERT_TRUE(testing_support::waitUntil([&] { return !web->isLoading(); }));
  // The page body comes back exactly as it was served, Chinese text included.
  EXPECT_EQ(web->html(), "<html><body>用户协议</body></html>");
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));

  recorder->events.clear();
  web->loadRequest(server.url() + "/missing");
  ASSERT_TRUE(testing_support::waitUntil([&] { return !web->isLoading(); }));
  // The missing path still gives exactly two events; only the second is checked, by prefix (rfind
  // at position 0 returns 0 only for a leading match), since the test does not fix the error code.
  ASSERT_EQ(recorder->events.size(), 2u);
  EXPECT_EQ(recorder->events[1].rfind("fail", 0), 0u);
}

TEST(WebViewTest, ConfirmSucceedsSilentlyAndAlertShowsTheMessage) {
  // The alert checks below rely on install() having been called first.
  JavaScriptAlert::install();
  ui::WebView web;
  testing::Driver driver;
  EXPECT_TRUE(web.runJavaScriptConfirm("确定删除吗?"));
  EXPECT_FALSE(driver.currentAlert());
  web.runJavaScriptAlert("提交成功");
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "提示");
  EXPECT_EQ(alert->message, "提交成功");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
  // The alert is dismissed with its one button title, which has to succeed.
  EXPECT_TRUE(driver.answerAlert("确定"));
}

TEST(CalculateLabelSizeUtilViewTest, LabelSizeOfAStyledText) {
  const gfx::Font font = gfx::Font::systemFont(16);
  // An empty text measures as zero in both directions whatever the width and font.
  EXPECT_EQ(CalculateLabelSizeUtilView::getViewSize(gfx::AttributedString(""), 100, font, 1, 0), (gfx::Size{0, 0}));
  // Ten wide characters of 16 in 100: six per line, two lines of 20; a multiple of 1.5 makes them 30.
  const gfx::AttributedString text("一二三四五六七八九十");
  EXPECT_EQ(CalculateLabelSizeUtilView::getViewSize(text, 100, font, 1, 0), (gfx::Size{96, 40}));
  EXPECT_EQ(CalculateLabelSizeUtilView::getViewSize(text, 100, font, 1.5, 0), (gfx::Size{96, 60}));
  // With 1 as the last argument only one line of 20 is counted, while 0 kept both lines; the width
  // stays 96.
  EXPECT_EQ(CalculateLabelSizeUtilView::getViewSize(text, 100, font, 1, 1), (gfx::Size{96, 20}));
  // A font of the text's own wins over the label's; 12.5 × 1.25 = 15.625 rounds up to 16.
  gfx::TextAttributes own;
  own.font = gfx::Font::systemFont(12.5);
  // The two characters at 12.5 give a width of 25, and the rounded-up line height gives 16.
  EXPECT_EQ(CalculateLabelSizeUtilView::getViewSize(gfx::AttributedString("一二", own), 100, font, 1, 0),
            (gfx::Size{25, 16}));
}

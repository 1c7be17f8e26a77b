/*
 * Tests the web detail screen. Loading its view starts loading `urlString` and shows the network
 * activity indicator and the progress overlay until the page finishes. The screen title is then
 * set from the page's document title. Further tests check `documentTitle` parsing on a bare web
 * view, check that `about:blank` frames are refused, and check that leaving mid-load removes the
 * overlay.
 */
#include <gtest/gtest.h>

#include "core/ui/VQProgressHUD.h"
#include "features/information/VQWebDetailViewController.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/TestServer.h"
#include "platform/ui/Application.h"
#include "platform/testing/Wait.h"
#include "tests/support/ScreenHarness.h"

using testing_support::Reply;

TEST(VQWebDetailViewController, TitleComesFromThePageAndOverlayEndsWithTheLoad) {
  testing_support::TestServer server;
  server.reply("/titled", Reply::text("<html><head><TITLE> 支部风采 </TITLE></head></html>", "text/html"));
  server.reply("/untitled", Reply::text("<html><body>x</body></html>", "text/html"));
  struct Case {
    const char* path;
    const char* title;
  };
  // " 支部风采 " must come back trimmed, and a page without a title gives an empty title.
  for (const Case& c : {Case{"/titled", "支部风采"}, Case{"/untitled", ""}}) {
    auto screen = std::make_shared<VQWebDetailViewController>();
    screen->urlString = server.url() + c.path;
    // Touching `view()` loads the view, which is what starts the request.
    screen->view();
    EXPECT_TRUE(screen->webView()->scalesPageToFit()) << "the page is scaled to fit the screen";
    EXPECT_TRUE(ui::Application::shared().isNetworkActivityIndicatorVisible());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !screen->webView()->isLoading(); }));
    // Load-finished work runs on the main loop, so the loop is pumped before the title, indicator
    // and overlay are read.
    base::RunLoop::main().pump();
    EXPECT_EQ(screen->title(), c.title);
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_FALSE(VQProgressHUD::isVisible());
  }
}

// The title is what the page's "document.title" evaluates to: references decoded, white space
// collapsed, and only a real title element counts.
TEST(VQWebDetailViewController, TheTitleIsThePagesDocumentTitle) {
  testing_support::TestServer server;
  server.reply("/party", Reply::text("<html><head><title>党建 &amp; 学习</title></head></html>", "text/html"));
  auto screen = std::make_shared<VQWebDetailViewController>();
  screen->urlString = server.url() + "/party";
  screen->view();
  ASSERT_TRUE(testing_support::waitUntil([&] { return !screen->webView()->isLoading(); }));
  base::RunLoop::main().pump();
  EXPECT_EQ(screen->title(), "党建 & 学习");

  struct Case {
    const char* html;
    const char* title;
  };
  // Comments, script text and SVG titles do not count, and only the first real title element is
  // used.
  for (const Case& c : {
           Case{"<title>&lt;通知&gt; &#20826;&#x5EFA; &quot;x&quot; &nbsp;</title>", "<通知> 党建 \"x\" \u00a0"},
           Case{"<title>\n  第一行\n\t 第二行  </title>", "第一行 第二行"},
           Case{"<title>   </title>", ""},
           Case{"<!-- <title>注释</title> --><body>x</body>", ""},
           Case{"<script>var t = '<title>脚本</title>';</script><title>真</title>", "真"},
           Case{"<svg><title>图</title></svg><title>页</title>", "页"},
           Case{"<TITLE>大写</TITLE><title>第二个</title>", "大写"},
       }) {
    // A bare web view with no screen tests title parsing apart from the controller.
    ui::WebView web;
    web.loadHTMLString(c.html);
    EXPECT_EQ(web.documentTitle(), c.title) << c.html;
  }
}

TEST(VQWebDetailViewController, BlankFramesAreRefused) {
  VQWebDetailViewController screen;
  ui::WebView web;
  EXPECT_FALSE(screen.shouldStartLoadWithRequest(web, "about:blank"));
  // A fragment after `about:blank` is still refused, while ordinary http addresses are allowed.
  EXPECT_FALSE(screen.shouldStartLoadWithRequest(web, "about:blank#frame"));
  EXPECT_TRUE(screen.shouldStartLoadWithRequest(web, "http://example.test/a"));
}

namespace {
class WebDetailTest : public ScreenHarness {};
}  // namespace

// The back button while the page still loads takes the overlay away with the screen.
TEST_F(WebDetailTest, LeavingWhileThePageLoadsDismissesTheOverlay) {
  // The handler holds the reply until `released_` is set, or for up to 120 seconds, so the page is
  // still loading when back is tapped.
  server.on("/slow", [this](const testing_support::RecordedRequest&) {
    std::unique_lock lock(heldMutex_);
    heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
    return Reply::text("<html><body>x</body></html>", "text/html");
  });
  // A plain screen is shown first so the pushed detail screen gets a back button.
  show(std::make_shared<ui::ViewController>());
  auto screen = std::make_shared<VQWebDetailViewController>();
  screen->urlString = server.url() + "/slow";
  navigation->pushViewController(screen, false);
  // Waits for the push animation to finish before the overlay is checked.
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(VQProgressHUD::isVisible());
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
  ASSERT_TRUE(testing::Driver::stopMoving());
  EXPECT_NE(navigation->topViewController(), screen);
  EXPECT_FALSE(VQProgressHUD::isVisible());
}

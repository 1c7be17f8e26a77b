// The instructions page is asked for only after the token check said yes, as a GET with the token;
// the about page names the installed version.
#include <gtest/gtest.h>

#include "features/management/ManagementScreens.h"
#include "features/personal/VQAboutUSViewController.h"
#include "features/personal/VQInstructionsViewController.h"
#include "platform/base/Bundle.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/features/personal/MeScreensFixture.h"

namespace {

using Page = VQInstructionsViewController;
using InstructionsTest = me_test::MeScreensTest;

}  // namespace

TEST_F(InstructionsTest, ThePageIsFetchedOnlyAfterTheTokenCheckSaidYes) {
  server.reply(api(Page::kPath), testing_support::Reply::text("<html><body>功能介绍正文</body></html>", "text/html"));
  answer("Login/CheckToken", {{"code", 1003}});
  auto refused = open<Page>(Page::kStoryboard, Page::kIdentifier);
  EXPECT_EQ(requestCount("Login/CheckToken"), 1u);
  EXPECT_EQ(requestCount(Page::kPath), 0u);
  EXPECT_EQ(refused->webView()->url(), "");

  // The refusal signed the user out; the page is tried again after a new sign-in.
  signIn("10001", "演示用户", "t0k");
  answer("Login/CheckToken", {{"code", 200}});
  auto page = open<Page>(Page::kStoryboard, Page::kIdentifier);
  const auto requests = server.requestsTo(api(Page::kPath));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests.back().method, "GET");
  EXPECT_EQ(requests.back().queryValue("token"), "t0k");
  EXPECT_EQ(page->title(), "功能介绍");
}

// The instructions and the dues collection notes are the same kind of page: neither bounces, both
// scale the page to fit, each asks for its own path with the token.
TEST_F(InstructionsTest, TheInstructionsAndTheCollectionNotesAreOneKindOfPage) {
  registerManagementModule();
  answer("Login/CheckToken", {{"code", 200}});
  struct Case {
    std::string identifier;
    std::string path;
    std::string title;
  };
  for (const Case& c : {Case{Page::kIdentifier, Page::kPath, "功能介绍"},
                        Case{"VQCollectionIntroductionsViewController", "system/toolsCalcInfo", "党费收缴说明"}}) {
    SCOPED_TRACE(c.identifier);
    server.reply(api(c.path), testing_support::Reply::text("<html><body>正文</body></html>", "text/html"));
    auto page = open<VQTokenWebPageViewController>("Me", c.identifier, [&](VQTokenWebPageViewController& screen) {
      if (screen.ca.empty()) screen.ca = c.path;
    });
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), c.title);
    EXPECT_FALSE(page->webView()->scrollView()->bounces());
    EXPECT_TRUE(page->webView()->scalesPageToFit());
    const auto requests = server.requestsTo(api(c.path));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back().queryValue("token"), "t0k");
  }
}

TEST_F(InstructionsTest, TheAboutPageShowsTheInstalledVersion) {
  auto about = open<VQAboutUSViewController>(VQAboutUSViewController::kStoryboard, VQAboutUSViewController::kIdentifier);
  const std::string version = base::stringValue(base::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString"));
  ASSERT_FALSE(version.empty());
  EXPECT_EQ(about->version->text(), "版本 " + version);
  EXPECT_TRUE(about->logoImageView->image());
}

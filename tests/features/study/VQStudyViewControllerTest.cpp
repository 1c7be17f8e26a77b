/*
 * Tests the study home screen by serving canned "App/Study" replies through StudyHarness, opening
 * the home controller and driving taps and reappearances. Each test then checks which screen is
 * pushed, what the grid holds, how often it redraws, the failure cover and the tile sizes. A reply
 * set with answer() is served again on later appearances until another answer() replaces it, which
 * the unchanged-answer test relies on.
 */
#include <gtest/gtest.h>

#include "core/ui/RXEmptyDataView.h"
#include "features/study/VQAnswerViewController.h"
#include "features/study/VQStudyDataHomeViewController.h"
#include "features/study/VQStudyOfficeHomeViewController.h"
#include "features/study/VQStudyVideoHomeViewController.h"
#include "features/study/VQStudyViewController.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Application.h"
#include "tests/features/study/StudyHarness.h"

namespace {

// Builds one tile as the server would send it, with "ca" set to "Study/Cat" plus the name, which
// the opened screen's model must carry. Keys in extra are merged over the defaults, so app tiles
// can add their schemes and download page.
base::Value tile(const std::string& name, const base::Value& code, const base::Value& extra = base::Value::object()) {
  base::Value t{{"name", name}, {"code", code}, {"ca", "Study/Cat" + name}, {"twoicon", ""}, {"noread", "0"}};
  t.update(extra);
  return t;
}

class StudyHomeTest : public StudyHarness {
 protected:
  // Serves the given tiles as the first reply, then opens the controller from its storyboard, so
  // the first request already sees them.
  std::shared_ptr<VQStudyViewController> openHome(const base::Value& tiles, const std::string& banner = "") {
    answer("App/Study", {{"code", 200}, {"banner", banner}, {"data", tiles}});
    return open<VQStudyViewController>(VQStudyViewController::kStoryboard, VQStudyViewController::kIdentifier);
  }
};

// The code may arrive as text or as a number. 1002 sent as a number must open the same screen as
// the text "1002" would.
TEST_F(StudyHomeTest, ATileOpensTheScreenOfItsCodeWithItselfAsModel) {
  struct Case {
    base::Value code;  // as the server sends it: text or number
    std::function<bool(const std::shared_ptr<ui::ViewController>&)> isExpected;
  };
  const std::vector<Case> cases{
      {"1001", [](const auto& s) { return std::dynamic_pointer_cast<VQStudyDataHomeViewController>(s) != nullptr; }},
      {1002, [](const auto& s) { return std::dynamic_pointer_cast<VQStudyVideoHomeViewController>(s) != nullptr; }},
      {"1003", [](const auto& s) { return std::dynamic_pointer_cast<VQStudyOfficeHomeViewController>(s) != nullptr; }},
      {"1004", [](const auto& s) { return std::dynamic_pointer_cast<VQAnswerViewController>(s) != nullptr; }},
  };
  for (const Case& c : cases) {
    // Each case opens a fresh home, so the top of the navigation stack is the screen pushed by
    // that one tap.
    auto home = openHome(base::Value::array({tile("甲", c.code)}));
    ASSERT_TRUE(driver.tap("甲"));
    settle();
    auto top = navigation->topViewController();
    EXPECT_TRUE(c.isExpected(top)) << c.code.dump();
    // All four screens share VQStudyHomeProperties, whose model must take its title and ca from
    // the tapped tile.
    auto opened = std::dynamic_pointer_cast<VQStudyHomeProperties>(top);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->model.ca, "Study/Cat甲");
    EXPECT_EQ(opened->model.title, "甲");
  }
}

// Replies to an earlier appearance can land after newer ones. The grid must keep the newest reply
// and drop the stale one.
TEST_F(StudyHomeTest, AnOlderAnswerArrivingLastDoesNotBringBackTheOlderGrid) {
  auto home = openHome(base::Value::array({tile("甲", "1001")}));
  ASSERT_TRUE(home);
  // The next appearance's answer is held back; the one after it comes at once.
  holdFirst("App/Study", {{"code", 200}, {"banner", ""}, {"data", base::Value::array({tile("旧", "1002"), tile("乙", "1003")})}},
            {{"code", 200}, {"banner", ""}, {"data", base::Value::array({tile("新", "1004")})}});
  for (size_t appearance = 0; appearance < 2; ++appearance) {
    leaveAndComeBack();
    // The request that opened the screen counts as the first. Appearance 0 waits for 2 requests in
    // all and appearance 1 waits for 3.
    ASSERT_TRUE(waitForRequests("App/Study", 2 + appearance));
  }
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return driver.hasText("新"); }));

  releaseHeld();  // the older answer arrives last
  settle();
  // The held reply carried two tiles. A single tile titled 新 shows that the late reply was ignored
  // rather than merged or applied.
  ASSERT_EQ(home->listArray().size(), 1u);
  EXPECT_EQ(home->listArray()[0].title, "新");
  EXPECT_TRUE(driver.hasText("新"));
  EXPECT_FALSE(driver.hasText("旧"));
  EXPECT_FALSE(driver.hasText("乙"));
}

// A numeric 0 and an unlisted "9999" are both unknown codes. Each tap logs one Experience_Study
// event, pushes nothing and opens no URL.
TEST_F(StudyHomeTest, AnUnknownCodeIsRecordedAndOpensNothing) {
  auto home = openHome(base::Value::array({tile("乙", 0), tile("丙", "9999")}));
  for (const char* name : {"乙", "丙"}) {
    ASSERT_TRUE(driver.tap(name));
    settle();
    EXPECT_EQ(navigation->topViewController(), home);
  }
  EXPECT_EQ(services::Analytics::shared().events("Experience_Study").size(), 2u);
  EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
}

// The URL handler accepts https pages always and the app scheme only when the app is installed.
TEST_F(StudyHomeTest, AnApplicationTileOpensTheApplicationElseItsDownloadPage) {
  const base::Value app{{"ios_schemes", "other-app://open"}, {"ios", "https://example.test/get"}};
  auto home = openHome(base::Value::array({tile("丁", "1005", app), tile("戊", "1006", app)}));
  struct Case {
    const char* tile;
    bool installed;
    std::vector<std::string> opened;
  };
  // The opened URLs list records refused attempts as well. So for 戊 the scheme is tried, refused,
  // and then the download page follows.
  for (const Case& c : {Case{"丁", true, {"other-app://open"}},
                        Case{"戊", false, {"other-app://open", "https://example.test/get"}}}) {
    // Opened URLs accumulate across cases, so only those recorded after this tap are compared.
    const size_t before = ui::Application::shared().openedURLs().size();
    const bool installed = c.installed;
    ui::Application::shared().setURLHandler([installed](const std::string& url) {
      return url.rfind("https:", 0) == 0 || installed;
    });
    ASSERT_TRUE(driver.tap(c.tile));
    settle();
    const auto& all = ui::Application::shared().openedURLs();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.opened) << c.tile;
    EXPECT_EQ(navigation->topViewController(), home);
  }
}

// Reappearing with an identical reply keeps reloadCount at 1. A change in one tile's noread raises
// it to 2 and shows the unread icon. A change in the banner alone raises it to 3.
TEST_F(StudyHomeTest, AnUnchangedAnswerDoesNotRedrawAndAChangeDoes) {
  const base::Value tiles = base::Value::array({tile("甲", "1001")});
  auto home = openHome(tiles, "b1.png");
  EXPECT_EQ(home->reloadCount(), 1);
  leaveAndComeBack();
  settle();
  EXPECT_EQ(home->reloadCount(), 1);

  base::Value unread = tiles;
  unread[0]["noread"] = "1";
  answer("App/Study", {{"code", 200}, {"banner", "b1.png"}, {"data", unread}});
  leaveAndComeBack();
  settle();
  EXPECT_EQ(home->reloadCount(), 2);
  EXPECT_TRUE(home->listArray().front().showUnreadIcon);

  answer("App/Study", {{"code", 200}, {"banner", "b2.png"}, {"data", unread}});
  leaveAndComeBack();
  settle();
  EXPECT_EQ(home->reloadCount(), 3);
  EXPECT_EQ(home->backgroundImageStr(), "b2.png");
}

// A reply with code 500 covers the grid with the failure view but keeps the one tile already
// listed. Tapping the cover sends exactly one new request, and the good reply hides the cover.
TEST_F(StudyHomeTest, ARefusedAnswerCoversTheTilesAndATapAsksAgain) {
  auto home = openHome(base::Value::array({tile("甲", "1001")}));
  answer("App/Study", {{"code", 500}, {"msg", "服务繁忙"}});
  leaveAndComeBack();
  settle();
  ASSERT_TRUE(home->emptyDataView());
  EXPECT_EQ(home->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  EXPECT_EQ(home->listArray().size(), 1u);

  answer("App/Study", {{"code", 200}, {"banner", ""}, {"data", base::Value::array({tile("甲", "1001")})}});
  const size_t before = requestCount("App/Study");
  ASSERT_TRUE(driver.tap(home->emptyDataView()));
  settle();
  EXPECT_EQ(requestCount("App/Study"), before + 1);
  EXPECT_EQ(home->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
}

// On a 375-point screen three 124-point tiles plus four 0.75-point gaps make 372 + 3 = 375. The
// height of 138.88 is 1.12 times the width.
TEST_F(StudyHomeTest, ThreeTilesFillARowOfTheScreen) {
  ui::Screen::main().setBounds({375, 667}, 2);
  auto home = openHome(base::Value::array());
  const gfx::Size size = *home->sizeForItemAtIndexPath(*home->collectionView(), {});
  EXPECT_NEAR(size.width, 124, 1e-4);
  EXPECT_NEAR(size.height, 138.88, 0.01);
  EXPECT_NEAR(home->referenceSizeForHeaderInSection(*home->collectionView(), 0)->height, 222, 1e-9);
  EXPECT_NEAR(3 * size.width + 4 * 0.75, 375, 1e-4);
}

}  // namespace

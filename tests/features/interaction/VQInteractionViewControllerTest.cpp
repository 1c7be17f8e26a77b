/*
 * Tests the interaction hub screen against a scripted server. Each test answers the unread-count
 * request and the module-list request, opens the hub, and then checks the requests sent, the rows,
 * the tab badge, the retry placeholder or where a tapped row leads. SetUp signs in, registers the
 * interaction screens and records every tab-badge update in `badges`. `reappear` makes the hub
 * appear again, and each appearance sends both requests again. `row` reads a shown cell as a hub
 * cell.
 */
#include <gtest/gtest.h>

#include "core/login/VQLoginHooks.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQScreenNames.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleHomeViewController.h"
#include "features/interaction/VQInteractionHomeTableViewCell.h"
#include "features/interaction/VQInteractionViewController.h"
#include "features/interaction/VQMutuallyViewController.h"
#include "features/study/StudyScreens.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/ScreenHarness.h"

namespace {

using testing_support::Reply;

// Wraps a JSON text in a success reply: code 200, with the parsed value under "data". The
// malformed-list test passes JSON that is not an array through this same wrapper, so only the
// "data" part is wrong.
base::Value modules(const char* json) { return {{"code", 200}, {"data", base::Value::parse(json)}}; }

// Row 0 sends its code as the text "1009" and has a last_favicon, so it shows an avatar and a red
// dot. Row 1 (1017) opens the mutual-help screen and has an empty favicon. Row 2 (1011) has no
// screen and no favicon at all.
const char* kThreeModules = R"([
  {"ca": "Moments/List", "code": "1009", "id": "1", "twoicon": "", "name": "党员视角", "last_favicon": "http://x/a.png", "type": "1"},
  {"code": 1017, "id": "2", "name": "互帮互助", "last_favicon": ""},
  {"code": 1011, "id": "3", "name": "以后再说"}])";

class HubTest : public ScreenHarness {
 protected:
  void SetUp() override {
    signIn();
    registerInteractionScreens();
    // Each (tab index, value) pair is stored, so a test can require exactly one update for each
    // opening, or none when the count fails.
    VQLoginHooks::shared().updateTabBarItem = [this](int index, int64_t value) { badges.emplace_back(index, value); };
  }
  // The hook captures `this`. Resetting it here stops a later caller from reaching a destroyed
  // fixture.
  void TearDown() override { VQLoginHooks::shared().updateTabBarItem = nullptr; }

  std::shared_ptr<VQInteractionViewController> openHub() {
    return open<VQInteractionViewController>(VQInteractionViewController::kStoryboard,
                                             VQInteractionViewController::kIdentifier);
  }
  // The tab is shown again: the hub appears once more.
  void reappear() {
    // Pushing a plain controller covers the hub. Popping it makes the hub appear again, and
    // settling lets the two new requests finish before the checks.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    settle();
    navigation->popViewController(false);
    settle();
  }
  std::shared_ptr<VQInteractionHomeTableViewCell> row(VQInteractionViewController& hub, size_t index) {
    // The result is null when the row holds no cell of the hub type, so tests assert on it before
    // they read its views.
    return std::dynamic_pointer_cast<VQInteractionHomeTableViewCell>(hub.tableView()->cellForRowAtIndexPath({0, index}));
  }
  std::vector<std::pair<int, int64_t>> badges;
};

// The count is asked for before the modules. The module request carries the session token as the
// form field "token".
TEST_F(HubTest, AsksForTheCountFirstAndThenTheModules) {
  answer("Moments/CommentNoread", {{"code", 200}, {"num", 3}});
  answer("App/Inter", modules(kThreeModules));
  auto hub = openHub();
  EXPECT_EQ(hub->title(), "互动");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, api("Moments/CommentNoread"));
  EXPECT_EQ(requests[1].path, api("App/Inter"));
  EXPECT_EQ(requests[1].formValue("token"), "tok");
  ASSERT_EQ(hub->listArray().size(), 3u);
  EXPECT_EQ(hub->listArray()[0].code, 1009) << "a code sent as text is read as its number";
  EXPECT_EQ(hub->tableView()->numberOfRowsInSection(0), 3u);

  reappear();
  // After one reappearance each endpoint has been asked twice: 1 becomes 2.
  EXPECT_EQ(requestCount("Moments/CommentNoread"), 2u) << "every appearance asks again";
  EXPECT_EQ(requestCount("App/Inter"), 2u);
}

// One count case: the number the server sends, the badge value expected, whether the friend-circle
// row shows its label, and the label's text.
struct CountCase {
  int64_t num;
  int64_t badge;
  bool countShown;
  const char* rowText;
};

TEST_F(HubTest, TheCountGoesOnTheBadgeAndTheFriendCircleRow) {
  // 0 hides the label and sets badge 0. 7 shows "7". 150 passes 150 to the badge, but the row caps
  // its text at "99". -4 sets badge 0 and hides the label, whose text stays "0".
  const std::vector<CountCase> cases = {{0, 0, false, "0"}, {7, 7, true, "7"}, {150, 150, true, "99"}, {-4, 0, false, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.num);
    // The fixture lasts for the whole loop, so badges from the previous case must be dropped
    // first.
    badges.clear();
    answer("Moments/CommentNoread", {{"code", 200}, {"num", c.num}});
    answer("App/Inter", modules(kThreeModules));
    auto hub = openHub();
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_EQ(badges[0], std::make_pair(VQInteractionViewController::kTabIndex, c.badge));
    auto friendCircle = row(*hub, 0);
    ASSERT_TRUE(friendCircle);
    EXPECT_EQ(friendCircle->unreadLabel->isHidden(), !c.countShown);
    EXPECT_EQ(friendCircle->unreadLabel->text(), c.rowText);
    EXPECT_FALSE(friendCircle->avatarView->isHidden());
    EXPECT_FALSE(friendCircle->unreadFlag->isHidden());
    auto help = row(*hub, 1);
    // Row 1 has an empty last_favicon, so its avatar and dot stay hidden, and the count never goes
    // on it.
    EXPECT_TRUE(help->unreadLabel->isHidden()) << "only the friend-circle row carries the count";
    EXPECT_TRUE(help->avatarView->isHidden()) << "no latest actor: no avatar";
    EXPECT_TRUE(help->unreadFlag->isHidden()) << "and no red dot";
  }
}

// A count of 5 gives a 23-wide circle. After reappearing with 42, the two-digit label must be
// wider than the circle.
TEST_F(HubTest, OneDigitIsACircleAndTwoArePill) {
  answer("Moments/CommentNoread", {{"code", 200}, {"num", 5}});
  answer("App/Inter", modules(kThreeModules));
  auto hub = openHub();
  const double circle = row(*hub, 0)->unreadLabelWidth;
  EXPECT_DOUBLE_EQ(circle, 23);
  answer("Moments/CommentNoread", {{"code", 200}, {"num", 42}});
  reappear();
  EXPECT_GT(row(*hub, 0)->unreadLabelWidth, circle);
}

// A refused count (code 500) leaves the stored list equal to the server's copy, so the table is
// not reconfigured and the hand-set title survives. A different list (one module) then replaces
// the rows.
TEST_F(HubTest, AnUnchangedListIsNotRebuilt) {
  answer("Moments/CommentNoread", {{"code", 500}, {"msg", "忙"}});
  answer("App/Inter", modules(kThreeModules));
  auto hub = openHub();
  // Marks the shown row: a rebuilt table would configure it again.
  row(*hub, 1)->titleLabel->setText("shown before");
  reappear();
  EXPECT_EQ(row(*hub, 1)->titleLabel->text(), "shown before");

  answer("App/Inter", modules(R"([{"code": 1017, "name": "互助"}])"));
  reappear();
  ASSERT_EQ(hub->listArray().size(), 1u);
  EXPECT_EQ(row(*hub, 0)->titleLabel->text(), "互助");
}

// The count 2 is stored on the first module, so the held list no longer equals a fresh server
// list. On the next appearance the count is refused and 2 is kept, but the lists still differ, so
// the table reloads and row 1 gets its server title back.
TEST_F(HubTest, ACountAboveZeroMakesTheFriendCircleRowDifferFromTheServersCopy) {
  answer("Moments/CommentNoread", {{"code", 200}, {"num", 2}});
  answer("App/Inter", modules(kThreeModules));
  auto hub = openHub();
  EXPECT_EQ(hub->listArray()[0].numberOfUnread, 2);
  answer("Moments/CommentNoread", {{"code", 500}, {"msg", "忙"}});
  row(*hub, 1)->titleLabel->setText("shown before");
  reappear();
  EXPECT_EQ(hub->numberOfUnread(), 2) << "a refused count keeps the last one";
  EXPECT_EQ(row(*hub, 1)->titleLabel->text(), "互帮互助") << "the list was replaced and reloaded";
}

TEST_F(HubTest, FailuresOfTheCountStillLoadTheModules) {
  // Two failure shapes: a JSON refusal with code 401, and a plain-text 500 body that is not JSON.
  // Neither touches the badge, and both still load all three modules.
  for (auto reply : {Reply::json({{"code", 401}, {"msg", "请重新登录"}}), Reply::text("down", "text/plain", 500)}) {
    server.reply(api("Moments/CommentNoread"), reply);
    answer("App/Inter", modules(kThreeModules));
    badges.clear();
    auto hub = openHub();
    EXPECT_TRUE(badges.empty()) << "the badge stays as it was";
    EXPECT_EQ(hub->listArray().size(), 3u);
  }
}

// A refused module list shows the server's "msg" and sets the placeholder to FailedToLoad. Tapping
// the placeholder asks only for modules, so the count request total stays 1 while the module
// request total reaches 2.
TEST_F(HubTest, RefusedModulesShowTheRetryPlaceholderWhoseTapAsksForTheModulesAgain) {
  answer("Moments/CommentNoread", {{"code", 200}, {"num", 0}});
  answer("App/Inter", {{"code", 500}, {"msg", "服务器忙"}});
  auto hub = openHub();
  EXPECT_TRUE(driver.hasText("服务器忙"));
  ASSERT_EQ(hub->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  answer("App/Inter", modules(kThreeModules));
  ASSERT_TRUE(driver.tap(hub->emptyDataView()));
  settle();
  EXPECT_EQ(requestCount("Moments/CommentNoread"), 1u) << "the retry asks only for the modules";
  EXPECT_EQ(requestCount("App/Inter"), 2u);
  EXPECT_EQ(hub->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
  EXPECT_EQ(hub->listArray().size(), 3u);
}

// A transport failure with no rows yet shows the placeholder. After a successful retry, a later
// transport failure leaves the 3 rows in place and the placeholder hidden.
TEST_F(HubTest, ALostConnectionKeepsTheRowsShownOrOffersARetry) {
  answer("Moments/CommentNoread", {{"code", 200}, {"num", 0}});
  server.reply(api("App/Inter"), Reply::text("down", "text/plain", 500));
  auto hub = openHub();
  EXPECT_EQ(hub->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad) << "nothing shown yet";

  answer("App/Inter", modules(kThreeModules));
  ASSERT_TRUE(driver.tap(hub->emptyDataView()));
  settle();
  server.reply(api("App/Inter"), Reply::text("down", "text/plain", 500));
  reappear();
  EXPECT_EQ(hub->listArray().size(), 3u) << "rows are never cleared by a failure";
  EXPECT_EQ(hub->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
}

// Data that is a string, not an array, keeps the old 3 rows and shows the data error text. An
// array whose elements are not objects is accepted, but every element is skipped, which leaves the
// list empty.
TEST_F(HubTest, MalformedModulesChangeNothing) {
  answer("Moments/CommentNoread", {{"code", 200}, {"num", 0}});
  answer("App/Inter", modules(kThreeModules));
  auto hub = openHub();
  answer("App/Inter", modules(R"("oops")"));
  reappear();
  EXPECT_EQ(hub->listArray().size(), 3u) << "a list of the wrong kind changes nothing";
  EXPECT_TRUE(driver.hasText("获取的数据不太正确\n(C3840)"));
  answer("App/Inter", modules(R"([1, "x", null])"));
  reappear();
  EXPECT_TRUE(hub->listArray().empty()) << "elements that are no modules are skipped";
}

// Code 1011 opens nothing, and the stack stays at 1. Code 1017 pushes the mutual-help screen
// titled with the module name, hiding the bottom bar. Code 1009 opens the friend-circle home,
// which asks Moments/MomentsType, so that request is answered with an empty array.
TEST_F(HubTest, ARowTapOpensItsModuleByCode) {
  answer("Moments/CommentNoread", {{"code", 200}, {"num", 0}});
  answer("App/Inter", modules(kThreeModules));
  auto hub = openHub();

  ASSERT_TRUE(driver.tap("以后再说"));
  settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u) << "an unknown code only deselects";

  ASSERT_TRUE(driver.tap("互帮互助"));
  settle();
  auto help = std::dynamic_pointer_cast<VQMutuallyViewController>(navigation->topViewController());
  ASSERT_TRUE(help);
  EXPECT_EQ(help->title(), "互帮互助");
  EXPECT_TRUE(help->hidesBottomBarWhenPushed());
  navigation->popViewController(false);
  settle();

  answer("Moments/MomentsType", {{"code", 200}, {"data", base::Value::array()}});
  ASSERT_TRUE(driver.tap("党员视角"));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<VQFriendCircleHomeViewController>(navigation->topViewController()));
}

TEST_F(HubTest, TheQuestionnaireOpensOnlyOnceItsScreenIsRegistered) {
  // The questionnaires belong to the study feature, which registers them.
  registerStudyModule();
  answer("Moments/CommentNoread", {{"code", 200}, {"num", 0}});
  // Code 1010 has a screen only after registerStudyModule. The survey list request is answered
  // because the pushed list asks for it.
  answer("App/Inter", modules(R"([{"code": 1010, "name": "问卷调查"}])"));
  answer("paper/mySurveyList", {{"code", 200}, {"data", base::Value::array()}});
  openHub();
  ASSERT_TRUE(driver.tap("问卷调查"));
  settle();
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  auto list = navigation->topViewController();
  ASSERT_TRUE(list);
  // The pushed controller's runtime class name must equal the identifier registered for the
  // questionnaire list.
  EXPECT_EQ(ui::runtimeClassName(*list), VQScreenNames::kQuestionnaireList.identifier)
      << "the study feature's questionnaire list";
  EXPECT_TRUE(list->hidesBottomBarWhenPushed());
}

}  // namespace

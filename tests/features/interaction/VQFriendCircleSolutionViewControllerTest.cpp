// The solution tabs: the list of a post's solutions as tabs over pages that load when first shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleSolutionDetailViewController.h"
#include "features/interaction/VQFriendCircleSolutionViewController.h"
#include "input/InputRegistration.h"
#include "input/VQInputTextView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Renderer.h"
#include "platform/testing/TestServer.h"
#include "tests/support/ScreenHarness.h"

namespace {

using Screen = VQFriendCircleSolutionViewController;

// Builds one solution entry with the three keys the tab screen reads. The name may be empty, which
// the first test shows gives a 20-point tab.
base::Value entry(const std::string& sid, const std::string& name, const std::string& uid) {
  return {{"sid", sid}, {"name", name}, {"uid", uid}};
}

// Signs in as "me", and the screen compares that id with each entry's uid to choose the tab it
// opens on.
class SolutionTabsTest : public ScreenHarness {
 protected:
  void SetUp() override {
    signIn("me");
    registerInput();
    registerInteractionModule();
    // Every page load gets an empty solution, so loadedSids can count the pages made by their
    // getSolutionInfo requests without any page failing.
    answer("moments/getSolutionInfo", {{"code", 200}, {"data", base::Value::array()}, {"author", {{"uid", "x"}}}});
    answer("moments/getMoreComments", {{"code", 200}, {"data", base::Value::array()}});
  }
  // The list reply must be registered before opening, because the screen asks for the list as it
  // loads. advance(1) and settle then let the reply land and the first page be made before the
  // caller checks anything.
  std::shared_ptr<Screen> openTabs(const base::Value& list) {
    answer("moments/getSolutionList", {{"code", 200}, {"data", list}});
    auto screen = open<Screen>(Screen::kStoryboard, Screen::kIdentifier, [](Screen& s) { s.mid = "1007"; });
    driver.advance(1);
    settle();
    return screen;
  }
  // Returns the sid of each page load so far, in request order; after opening a long list and
  // tapping its last tab this is {"0", "99999"}.
  std::vector<std::string> loadedSids() {
    std::vector<std::string> sids;
    for (const auto& r : server.requestsTo(api("moments/getSolutionInfo"))) sids.push_back(r.formValue("sid"));
    return sids;
  }
  // A tab's tag is its index in the list, but the indicator bar lives in the same strip and is
  // skipped by its own tag. nullptr means the tab at that index is not currently made.
  std::shared_ptr<ui::Label> tab(const Screen& screen, int index) {
    for (const auto& v : screen.tagsScrollView()->subviews()) {
      if (v->tag() == index && v->tag() != Screen::kIndicatorTag) return std::dynamic_pointer_cast<ui::Label>(v);
    }
    return nullptr;
  }
};

TEST_F(SolutionTabsTest, OpensOnTheUsersOwnSolutionAndLoadsOnlyThatPage) {
  auto screen = openTabs(base::Value::array({entry("1", "王芳同志的方案", "a"), entry("2", "", "b"),
                                             entry("3", "我自己的解决方案", "me"), entry("4", "李强同志的方案", "c")}));
  const auto request = server.requestsTo(api("moments/getSolutionList")).front();
  EXPECT_EQ(request.formValue("mid"), "1007");
  EXPECT_EQ(request.formValue("token"), "tok");
  EXPECT_EQ(screen->title(), "解决方案");
  EXPECT_EQ(screen->madeTabCount(), 4u);
  // The third entry carries uid "me", so the screen opens on index 2 rather than 0.
  EXPECT_EQ(screen->selectedIndex(), 2);
  EXPECT_EQ(loadedSids(), std::vector<std::string>{"3"}) << "only the page shown loads";
  ASSERT_EQ(screen->pages().size(), 1u) << "only the page shown is made";
  EXPECT_EQ(screen->pages().begin()->first, 2u);
  // Each page is one 375-point screen wide, so page 2 starts at x = 2 × 375 = 750.
  EXPECT_DOUBLE_EQ(screen->listsScrollView()->contentOffset().x, 2 * 375.0);

  auto third = tab(*screen, 2);
  ASSERT_TRUE(third);
  auto indicator = screen->tagsScrollView()->viewWithTag(Screen::kIndicatorTag);
  ASSERT_TRUE(indicator);
  // The indicator is inset 10 points on each side of the selected tab, which gives x + 10 and
  // width − 20.
  EXPECT_DOUBLE_EQ(indicator->frame().x(), third->frame().x() + 10);
  EXPECT_DOUBLE_EQ(indicator->frame().width(), third->frame().width() - 20);
  const double content = screen->tagsScrollView()->contentSize().width;
  ASSERT_GT(content, 375.0);
  // The strip centres the selected tab by subtracting half the 375-point width from the tab's
  // centre, clamped between 0 and the last offset that still fills the screen.
  const double centred = std::clamp(third->frame().center().x - 187.5, 0.0, content - 375);
  EXPECT_DOUBLE_EQ(screen->tagsScrollView()->contentOffset().x, centred);
  EXPECT_DOUBLE_EQ(tab(*screen, 1)->frame().width(), 20) << "an empty name is a 20-point tab";
}

TEST_F(SolutionTabsTest, ATabTapHidesTheOldPageBeforeShowingTheNewOne) {
  auto screen = openTabs(base::Value::array({entry("1", "王芳", "a"), entry("2", "", "b")}));
  EXPECT_EQ(screen->selectedIndex(), 0) << "no own solution: the first page at once";
  EXPECT_DOUBLE_EQ(screen->tagsScrollView()->contentOffset().x, 0) << "narrow tabs never scroll";
  // The first page is kept so the test can later check that switching tabs ends its text input.
  auto first = screen->pages().at(0);
  ASSERT_TRUE(first->inputTextView());
  first->inputTextView()->makeKeyboardStatus(true);
  ASSERT_TRUE(first->inputTextView()->myTextView()->isFirstResponder());

  ASSERT_TRUE(driver.tap(tab(*screen, 1)));
  settle();
  EXPECT_EQ(screen->selectedIndex(), 1);
  EXPECT_FALSE(first->inputTextView()->myTextView()->isFirstResponder()) << "leaving a page closes its bar";
  EXPECT_EQ(loadedSids(), (std::vector<std::string>{"1", "2"}));
  // The new page is index 1, so the page scroll view moves to 1 × 375.
  EXPECT_DOUBLE_EQ(screen->listsScrollView()->contentOffset().x, 375);
}

TEST_F(SolutionTabsTest, TheSameListTwiceKeepsThePagesAndAnEmptyListShowsThePlaceholder) {
  const base::Value list = base::Value::array({entry("1", "王芳", "a")});
  auto screen = openTabs(list);
  auto page = screen->pages().at(0);
  // Passing the same one-entry list again must compare equal and keep the page; a rebuild would
  // put a different pointer at index 0.
  screen->setTagsArray({list[0]});
  EXPECT_EQ(screen->pages().at(0), page) << "an identical list does not rebuild";

  // A valid but empty list makes no tabs and no pages, and switches the placeholder to its Empty
  // state.
  auto empty = openTabs(base::Value::array());
  EXPECT_TRUE(empty->pages().empty());
  EXPECT_TRUE(empty->tagsScrollView()->subviews().empty());
  EXPECT_EQ(empty->emptyDataView()->state(), RXEmptyDataView::State::Empty);
}

TEST_F(SolutionTabsTest, AHundredThousandSolutionsMakeOnlyTheTabsNearTheStripAndThePageShown) {
  base::Value many = base::Value::array();
  for (size_t i = 0; i < testing_support::kHugeListLength; ++i) {
    many.push_back(entry(std::to_string(i), "方案" + std::to_string(i), "u" + std::to_string(i)));
  }
  auto screen = openTabs(many);
  EXPECT_EQ(screen->tagsArray().size(), testing_support::kHugeListLength);
  // Only tabs near the visible part of the strip are made, so at most 64 exist even with
  // kHugeListLength entries.
  EXPECT_LE(screen->madeTabCount(), 64u);
  EXPECT_EQ(screen->pages().size(), 1u);
  EXPECT_EQ(loadedSids(), std::vector<std::string>{"0"});
  EXPECT_TRUE(driver.hasText("方案0"));
  // What the screen shows can be pictured at once.
  auto picture = ui::Renderer::renderScreen(1);
  ASSERT_TRUE(picture);

  // A finger drags the strip to its end and taps the last tab.
  auto& strip = *screen->tagsScrollView();
  // Drags left by the gap between the current offset and the largest one (content width minus
  // bounds width), so the strip comes to rest at its last tab.
  driver.drag(strip, -(strip.contentSize().width - strip.bounds().width() - strip.contentOffset().x), 0);
  settle();
  EXPECT_LE(screen->madeTabCount(), 64u);
  // The tab for index 99999, the last one, exists only because the drag made it, so tapping it by
  // text proves tabs are made while scrolling.
  ASSERT_TRUE(driver.tap("方案99999"));
  settle();
  EXPECT_EQ(screen->selectedIndex(), 99999);
  EXPECT_EQ(loadedSids(), (std::vector<std::string>{"0", "99999"}));
  EXPECT_EQ(screen->pages().size(), 2u);
  auto last = tab(*screen, 99999);
  ASSERT_TRUE(last);
  auto indicator = screen->tagsScrollView()->viewWithTag(Screen::kIndicatorTag);
  ASSERT_TRUE(indicator);
  EXPECT_DOUBLE_EQ(indicator->frame().x(), last->frame().x() + 10);
  // The indicator must remain the strip's last subview, so tabs made during the drag are drawn
  // under it.
  EXPECT_EQ(screen->tagsScrollView()->subviews().back(), indicator) << "the bar stays over the tabs";
  EXPECT_DOUBLE_EQ(screen->listsScrollView()->contentOffset().x, 99999 * 375.0);

  // A hostile server repeats one solution a hundred thousand times.
  server.setHostile(api("moments/getSolutionList"), testing_support::Hostility::HugeList);
  auto repeated = openTabs(base::Value::array({entry("1", "王芳", "a")}));
  EXPECT_EQ(repeated->tagsArray().size(), testing_support::kHugeListLength);
  EXPECT_LE(repeated->madeTabCount(), 64u);
  EXPECT_EQ(repeated->pages().size(), 1u);
}

TEST_F(SolutionTabsTest, AFailedOrUnreadableListLeavesTheScreenEmptyAndAMissingOneAsItIs) {
  struct Case {
    const char* name;
    base::Value reply;
    const char* message;  // the overlay's text, none when nothing is said
  };
  const std::vector<Case> cases = {
      {"refused", {{"code", 500}, {"msg", "服务器忙"}}, "服务器忙"},
      {"not a list", {{"code", 200}, {"data", "no list"}}, "获取的数据不太正确"},
      {"a null list", {{"code", 200}, {"data", nullptr}}, "获取的数据不太正确"},
      {"no list at all", {{"code", 200}, {"msg", "ok"}}, nullptr},
  };
  for (const auto& c : cases) {
    // Each case starts with the overlay dismissed, so a message left over from the previous case
    // cannot satisfy the checks.
    VQProgressHUD::dismiss();
    settle();
    answer("moments/getSolutionList", c.reply);
    auto screen = open<Screen>(Screen::kStoryboard, Screen::kIdentifier, [](Screen& s) { s.mid = "1"; });
    EXPECT_TRUE(screen->pages().empty()) << c.name;
    EXPECT_TRUE(screen->tagsScrollView()->subviews().empty()) << c.name;
    // None of these cases shows the placeholder; only a valid empty list shows it.
    EXPECT_FALSE(testing::Driver::isVisible(*screen->emptyDataView())) << c.name << ": no placeholder";
    if (c.message) {
      EXPECT_TRUE(VQProgressHUD::isVisible()) << c.name;
      // rfind at position 0 checks only that the overlay text begins with the expected message, so
      // extra text after it still passes.
      EXPECT_EQ(VQProgressHUD::lastMessage().rfind(c.message, 0), 0u) << c.name << ": " << VQProgressHUD::lastMessage();
    } else {
      EXPECT_FALSE(VQProgressHUD::isVisible()) << c.name << ": nothing is said";
    }
  }
}

}  // namespace

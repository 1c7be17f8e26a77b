// Who has read a notice: the menu-driven screen, which asks for no page before its menu came back
// with entries, and the tabbed screen with its two lists and the reminder.
#include <gtest/gtest.h>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/management/VQReadingSituationListViewController.h"
#include "features/management/VQReadingSituationTableViewCell.h"
#include "features/management/VQReadingSituationV311ViewController.h"
#include "features/management/VQReadingSituationViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/SegmentedControl.h"
#include "tests/features/management/NoticeFixture.h"
#include "widgets/VQRefreshHeaderView.h"

using namespace notice_test;

namespace {

using Menu = VQReadingSituationV311ViewController;
using Tabs = VQReadingSituationViewController;

// Builds a reply of count readers whose ids, uids and names count up from 0 ("读者0", "读者1", and so
// on). All of them share one unit and one is_read flag, which is "1" unless another is given.
base::Value readers(int count, const char* isRead = "1") {
  base::Value list = base::Value::array();
  for (int n = 0; n < count; ++n) {
    list.push_back({{"id", std::to_string(n)}, {"uid", std::to_string(n)}, {"name", "读者" + std::to_string(n)},
                    {"uname", "读者" + std::to_string(n)}, {"unit", "第一党支部"}, {"is_read", isRead}});
  }
  return list;
}

// Two menu entries, of types "1" and "2". The tests expect the first entry to load when the screen
// opens, and choosing row 1 to reload with type "2".
base::Value menu() {
  return base::Value::array({{{"id", "1"}, {"name", "已读人员"}, {"type", "1"}},
                             {{"id", "2"}, {"name", "未读人员"}, {"type", "2"}}});
}

// Adds to NoticeFixture two ways of opening a screen for notice "42", with the screen's fields set
// before it loads.
class ReadingSituationTest : public NoticeFixture {
 protected:
  // Opens the menu-driven screen for publisher "p". The menu and list replies must be queued or
  // set before calling, because the tests check requests made during opening.
  std::shared_ptr<Menu> openMenu() {
    return open<Menu>(Menu::kStoryboard, Menu::kIdentifier, [](Menu& screen) {
      screen.notifacationId = "42";
      screen.notifacationPublisherId = "p";
    });
  }
  // The publisher is a parameter because the remind button's visibility depends on it. "p" and
  // "me" are the values compared in the remind-button test.
  std::shared_ptr<Tabs> openTabs(const std::string& publisher) {
    return open<Tabs>(Tabs::kStoryboard, Tabs::kIdentifier, [publisher](Tabs& screen) {
      screen.notifacationId = "42";
      screen.notifacationPublisherId = publisher;
    });
  }
};

}  // namespace

// Each case is a menu reply that yields no entry: an empty list, a value that is not a list, and a
// refusal with code 500.
TEST_F(ReadingSituationTest, PagesWaitForTheMenuAndAnEmptyOrFailedMenuAsksForNone) {
  struct Case {
    const char* name;
    base::Value reply;
  };
  const Case cases[] = {{"empty menu", ok(base::Value::array())},
                        {"not a list", ok("x")},
                        {"refused", {{"code", 500}, {"msg", "无权查看"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops requests recorded by earlier cases, so the zero count checks only this case.
    server.clearRequests();
    server.reply(api(Menu::kMenuPath), testing_support::Reply::json(c.reply));
    // A list reply is queued anyway. If the screen wrongly asked for a page, the count check and
    // the emptiness check would catch it.
    queue(Menu::kListPath, ok(readers(3)));
    auto screen = openMenu();
    EXPECT_EQ(screen->title(), "阅读情况");
    // No entries means no pull-down menu is built.
    EXPECT_FALSE(screen->pullDownMenu);
    // A pull to refresh before there is an entry to ask for sends nothing.
    EXPECT_TRUE(driver.pullToRefresh(*screen->tableView()));
    settle();
    EXPECT_EQ(requestCount(Menu::kListPath), 0u);
    EXPECT_TRUE(screen->dataArray().empty());
  }
}

// The menu refused after the screen was left: the refusal is still said.
TEST_F(ReadingSituationTest, AMenuRefusedAfterLeavingStillSaysWhy) {
  // The refusal is held back, so it can be answered only after the screen has been popped.
  hold(Menu::kMenuPath, {{"code", 500}, {"msg", "无权查看"}});
  std::weak_ptr<Menu> weak;
  {
    // A plain root screen under the pushed one, so popping leaves the navigation stack non-empty.
    show(std::make_shared<ui::ViewController>());
    auto screen = ui::Storyboard::instantiateAs<Menu>(Menu::kStoryboard, Menu::kIdentifier);
    screen->notifacationId = "42";
    navigation->pushViewController(screen, false);
    ASSERT_TRUE(testing::Driver::stopMoving());
    // Only a weak reference outlives the block, so once popped the screen can be freed before the
    // held answer arrives.
    weak = screen;
    // The pop has to wait until the menu request is out; otherwise there would be nothing held to
    // answer late.
    ASSERT_TRUE(waitForRequests(Menu::kMenuPath, 1));
    navigation->popViewController(false);
  }
  // The refusal's message must still reach the progress HUD even though the screen that asked is
  // gone.
  ASSERT_TRUE(answerHeldOnceGone(weak));
  EXPECT_EQ(VQProgressHUD::lastMessage(), "无权查看");
}

// The queued list replies are used in order: 20 rows for page one, 1 row for page two after the
// drag, and an empty list for the reload that follows the menu choice.
TEST_F(ReadingSituationTest, TheMenusFirstEntryLoadsAndAChoiceReloadsFromPageOneWithItsType) {
  queue(Menu::kMenuPath, ok(menu()));
  queue(Menu::kListPath, ok(readers(20)));
  queue(Menu::kListPath, ok(readers(1)));
  queue(Menu::kListPath, ok(base::Value::array()));
  auto screen = openMenu();
  ASSERT_TRUE(screen->pullDownMenu);
  ASSERT_EQ(screen->dataArray().size(), 20u);
  // The first page is asked with the first entry's type "1", notice id "42", page_index 1 and
  // page_size 20.
  EXPECT_EQ(form(Menu::kListPath, 0, "type"), "1");
  EXPECT_EQ(form(Menu::kListPath, 0, "id"), "42");
  EXPECT_EQ(form(Menu::kListPath, 0, "page_index"), "1");
  EXPECT_EQ(form(Menu::kListPath, 0, "page_size"), "20");
  // Dragging to the end asks for page 2 and appends its one row to the 20, giving 21.
  dragToEnd(*screen->tableView());
  EXPECT_EQ(form(Menu::kListPath, 1, "page_index"), "2");
  EXPECT_EQ(screen->dataArray().size(), 21u);

  // The title button's text is the title followed by a space, and the tap finds the button by that
  // text.
  ASSERT_TRUE(driver.tap(screen->title() + " "));  // the title opens the menu
  settle();
  // Row 1 is the "未读人员" entry, of type "2".
  ASSERT_TRUE(driver.tapRow(*screen->pullDownMenu->tableView, ui::IndexPath::forRow(1, 0)));
  settle();
  // A choice starts again from page_index 1 with the chosen type. The empty reply then clears the
  // earlier 21 rows rather than appending to them.
  EXPECT_EQ(form(Menu::kListPath, 2, "type"), "2");
  EXPECT_EQ(form(Menu::kListPath, 2, "page_index"), "1");
  EXPECT_TRUE(screen->dataArray().empty());
  EXPECT_EQ(screen->emptyDataView()->state(), RXEmptyDataView::State::Empty);
  // The empty message names the chosen entry.
  EXPECT_EQ(screen->emptyDataView()->emptyDescription, "暂未设置未读人员");
  // The screen title stays "阅读情况" whatever entry is chosen.
  EXPECT_EQ(screen->title(), "阅读情况");
}

TEST_F(ReadingSituationTest, AScrollClosesTheMenuAndATitleTapWhileItClosesDoesNothing) {
  queue(Menu::kMenuPath, ok(menu()));
  queue(Menu::kListPath, ok(readers(20)));
  auto screen = openMenu();
  auto pullDown = screen->pullDownMenu;
  ASSERT_TRUE(pullDown);
  ASSERT_TRUE(screen->touchBtn);
  // The identity transform is the arrow's resting state for a closed menu; an open menu turns the
  // arrow.
  const auto down = ui::Transform3D::identity();
  // Runs the same scroll check twice: once after opening the menu, and once with the menu already
  // closed.
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "an open menu" : "a closed menu");
    if (open) {
      ASSERT_TRUE(driver.tap(screen->touchBtn));
      settle();
      ASSERT_TRUE(pullDown->isShow);
      ASSERT_NE(screen->touchBtn->imageView().layer().transform(), down);
    }
    // A scroll closes the menu, a closed one again: it moves for its 0.3 s, and a title tap
    // meanwhile does nothing.
    driver.drag(*screen->tableView(), 0, open ? -80 : 80);
    // The menu is still animating right after the drag, so the following tap falls inside that
    // window and must not reopen it.
    ASSERT_TRUE(pullDown->isMoving);
    ASSERT_TRUE(driver.tap(screen->touchBtn));
    settle();
    EXPECT_FALSE(pullDown->isShow);
    EXPECT_TRUE(pullDown->isHidden());
    // Whichever state the menu started in, the arrow ends back at identity.
    EXPECT_EQ(screen->touchBtn->imageView().layer().transform(), down);
  }
  // Once the menu rests, the title opens it.
  ASSERT_TRUE(driver.tap(screen->touchBtn));
  settle();
  EXPECT_TRUE(pullDown->isShow);
  // The menu's second entry is on screen only once the menu is open.
  EXPECT_TRUE(driver.hasText("未读人员"));
}

TEST_F(ReadingSituationTest, ReaderRowsMeasureTheirTextsAndShowTheirReadState) {
  // A model with no fields set; it measures to the bare row height.
  VQReadingSituationCellV311Model empty;
  VQReadingSituationTableViewCell::configData(empty);
  // 31 is the height of a row without text. Any measured name or unit adds to it, as the loop
  // below checks.
  EXPECT_EQ(empty.cellHeight, 31);
  EXPECT_TRUE(empty.hasRead());  // no "is_read" reads as read

  auto cell = VQReadingSituationTableViewCell::getInstance();
  struct Case {
    const char* isRead;
    const char* shown;
  };
  // Only "0" shows as unread. Both "1" and an empty is_read show "已读".
  for (const Case& c : {Case{"0", "未读"}, Case{"1", "已读"}, Case{"", "已读"}}) {
    VQReadingSituationCellV311Model reader;
    reader.uname = "张三";
    reader.unit = "第一党支部";
    reader.isRead = c.isRead;
    VQReadingSituationTableViewCell::configData(reader);
    EXPECT_GT(reader.cellHeight, 31);
    cell->refreshView(reader);
    EXPECT_EQ(cell->readStatusLable->text(), c.shown) << c.isRead;
  }
}

TEST_F(ReadingSituationTest, TheTabsLoadEachListOnceWhenFirstShown) {
  // Only the first tab's list is asked for on opening, with type "1".
  queue(VQReadingSituationListViewController::kListPath, ok(readers(2)));
  auto tabs = openTabs("p");
  EXPECT_EQ(requestCount(VQReadingSituationListViewController::kListPath), 1u);
  EXPECT_EQ(form(VQReadingSituationListViewController::kListPath, 0, "type"), "1");
  EXPECT_EQ(form(VQReadingSituationListViewController::kListPath, 0, "id"), "42");
  // Page 0 is the readers' tab, filled from the single queued reply.
  auto readersPage = tabs->page(0);
  ASSERT_EQ(readersPage->dataArray().size(), 2u);
  // A row shows the name, then the unit inside " ( … )". With no unit, the padding spaces stay:
  // "李四 (  )".
  EXPECT_EQ(VQReadingSituationListViewController::rowText(readersPage->dataArray()[0]), "读者0 ( 第一党支部 )");
  VQReadingSituationCellModel noUnit;
  noUnit.uname = "李四";
  EXPECT_EQ(VQReadingSituationListViewController::rowText(noUnit), "李四 (  )");

  // Showing the second tab for the first time sends its own request, with type "2".
  ASSERT_TRUE(driver.tapSegment(tabs->segmentedControl, 1));
  settle();
  EXPECT_EQ(requestCount(VQReadingSituationListViewController::kListPath), 2u);
  EXPECT_EQ(form(VQReadingSituationListViewController::kListPath, 1, "type"), "2");
  // Switching back and forth afterwards sends nothing more, because each tab loads only once.
  ASSERT_TRUE(driver.tapSegment(tabs->segmentedControl, 0));
  ASSERT_TRUE(driver.tapSegment(tabs->segmentedControl, 1));
  settle();
  EXPECT_EQ(requestCount(VQReadingSituationListViewController::kListPath), 2u);
}

TEST_F(ReadingSituationTest, TheRemindButtonShowsOnTheNonReadersOfAnotherPublishersNotice) {
  queue(VQReadingSituationListViewController::kListPath, ok(readers(1)));
  struct Case {
    std::string publisher;
    int tab;
    bool shown;
  };
  // The button shows only on tab 1 and only for publisher "p". The same tab with publisher "me"
  // hides it, and tab 0 hides it for "p".
  for (const Case& c : {Case{"p", 0, false}, Case{"p", 1, true}, Case{"me", 1, false}}) {
    SCOPED_TRACE(c.publisher + " " + std::to_string(c.tab));
    auto tabs = openTabs(c.publisher);
    ASSERT_TRUE(driver.tapSegment(tabs->segmentedControl, size_t(c.tab)));
    settle();
    EXPECT_EQ(!tabs->pushButton->isHidden(), c.shown);
    // The constraint also sets the space left for the button: kPushButtonRoom when the button is
    // shown, 0 when it is hidden.
    EXPECT_EQ(tabs->pushButtonHeightSpaceConstraint, c.shown ? Tabs::kPushButtonRoom : 0);
  }
}

TEST_F(ReadingSituationTest, RemindSendsOnceWhateverTheTapsAndCancelSendsNothing) {
  queue(VQReadingSituationListViewController::kListPath, ok(readers(1)));
  // The remind answer is held, so every later tap happens while the first remind is still
  // outstanding.
  hold(Tabs::kRemindPath, {{"code", 200}, {"msg", "已提醒"}});
  auto tabs = openTabs("p");
  // The remind button is the non-readers' tab's.
  ASSERT_TRUE(driver.tapSegment(tabs->segmentedControl, 1));
  settle();

  ASSERT_TRUE(driver.tap(tabs->pushButton));
  settle();
  // Tapping the button first shows a sheet titled "默认全部未读人员". Cancelling that sheet must send
  // nothing.
  auto sheets = ui::ActionSheet::visibleActionSheets();
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0]->title(), "默认全部未读人员");
  ASSERT_TRUE(sheets[0]->tapButtonTitled("取消"));
  settle();
  EXPECT_EQ(requestCount(Tabs::kRemindPath), 0u);

  // The button, then a way of reminding in its sheet; the first remind's answer is held meanwhile.
  auto remind = [&](const std::string& way) {
    // Each step waits for animations to stop, so the sheet is up before a way is chosen in it.
    ASSERT_TRUE(driver.tap(tabs->pushButton));
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_TRUE(driver.answerAlert(way));
    ASSERT_TRUE(testing::Driver::stopMoving());
  };
  // Three reminds are tried while the first is held, two by text message and one by push. Only one
  // request may go out.
  remind("短信提醒");
  remind("短信提醒");
  remind("消息推送");
  ASSERT_TRUE(waitForRequests(Tabs::kRemindPath, 1));
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount(Tabs::kRemindPath), 1u);
  // The request carries type "2" and notice id "42".
  EXPECT_EQ(form(Tabs::kRemindPath, 0, "type"), "2");
  EXPECT_EQ(form(Tabs::kRemindPath, 0, "id"), "42");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "已提醒");
  // isReminding clears only once the answer has come. After that, a new remind is sent again.
  EXPECT_FALSE(tabs->isReminding());
  // Once answered, another remind goes out.
  remind("消息推送");
  settle();
  EXPECT_EQ(requestCount(Tabs::kRemindPath), 2u);
}

// The title button, mirrored to put its arrow right of the title, draws the title in the middle of
// the bar (a 20-point title, 25 high, from 9.5 points below the bar's top), not from its middle down
// and cut at its bottom edge.
TEST_F(ReadingSituationTest, TheTitleButtonDrawsTheTitleInsideTheBar) {
  queue(Menu::kMenuPath, ok(menu()));
  queue(Menu::kListPath, ok(readers(1)));
  auto screen = openMenu();
  ASSERT_TRUE(screen->touchBtn);
  // Darkens the bar so the white title stands out against it in the screenshot.
  navigation->navigationBar().setBarTintColor(gfx::Color::blackColor());  // under the white title
  // The button's frame in screen coordinates, so pixels can be read from the rendered screen.
  const gfx::Rect button = screen->touchBtn->convertRect(screen->touchBtn->bounds(), nullptr);
  auto shot = ui::Renderer::renderScreen(1);
  // The background colour is sampled 3 points inside the button's top-left corner.
  const gfx::Pixel bar = shot->pixelAt(int(button.x()) + 3, int(button.y()) + 3);
  // A pixel counts as title ink when its summed RGB difference from the bar exceeds 120.
  auto ink = [&](gfx::Pixel p) { return std::abs(p.r - bar.r) + std::abs(p.g - bar.g) + std::abs(p.b - bar.b) > 120; };
  int first = -1, last = -1;
  // Scans each row of the button, 10 points in from either side. It notes the first and last rows
  // with any ink, and the break moves on after a row's first inked pixel.
  for (int y = int(button.y()); y < int(button.maxY()); ++y) {
    for (int x = int(button.x()) + 10; x < int(button.maxX()) - 10; ++x) {
      if (!ink(shot->pixelAt(x, y))) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  }
  const int top = int(button.y());
  // The title's top must lie 8–16 points below the button's top, and its bottom 27–36 points
  // below. A 25-high title starting 9.5 points down ends at 34.5, inside that range.
  EXPECT_GE(first - top, 8);
  EXPECT_LE(first - top, 16);
  EXPECT_GE(last - top, 27);
  EXPECT_LE(last - top, 36);
}

// Reminded, then the screen left before the answer: the busy overlay still gives way to the answer.
TEST_F(ReadingSituationTest, ARemindAnsweredAfterLeavingStillSaysSo) {
  queue(VQReadingSituationListViewController::kListPath, ok(readers(1)));
  hold(Tabs::kRemindPath, {{"code", 200}, {"msg", "已提醒"}});
  // A root screen under the tabs, so the pop leaves one screen behind.
  show(std::make_shared<ui::ViewController>());
  std::weak_ptr<Tabs> weak;
  {
    auto tabs = ui::Storyboard::instantiateAs<Tabs>(Tabs::kStoryboard, Tabs::kIdentifier);
    tabs->notifacationId = "42";
    tabs->notifacationPublisherId = "p";
    push(tabs);
    // Only a weak reference leaves the block, so the popped screen can be freed before the answer
    // arrives.
    weak = tabs;
    // The non-readers' tab is chosen first, because the remind button belongs to it.
    ASSERT_TRUE(driver.tapSegment(tabs->segmentedControl, 1));
    settle();
    ASSERT_TRUE(driver.tap(tabs->pushButton));
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_TRUE(driver.answerAlert("消息推送"));
    // The pop happens only once the remind request is out and held.
    ASSERT_TRUE(waitForRequests(Tabs::kRemindPath, 1));
    navigation->popViewController(false);
  }
  ASSERT_TRUE(answerHeldOnceGone(weak));
  // The busy overlay gives way to the held answer's message even though the screen is gone.
  EXPECT_EQ(VQProgressHUD::lastMessage(), "已提醒");
}

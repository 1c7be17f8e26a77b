/*
 * Tests the help list screen against a recorded server. The list first asks for the question
 * types, then for pages of twenty questions of the chosen type. The tests check the fields of each
 * list request, the rows in listArray, the pull-down type menu, and the refresh header, footer and
 * placeholder. Several tests hold a reply back while the user leaves the screen or changes type,
 * then release it. They check that the late reply changes only what it still belongs to. The
 * question form and the detail are reached from the list, and their reports must reload or update
 * it.
 */
#include "features/interaction/VQMutuallyViewController.h"

#include <gtest/gtest.h>

#include <numbers>

#include "features/interaction/VQMutuallyDetailViewController.h"
#include "core/ui/VQProgressHUD.h"
#include "features/interaction/VQMutuallyPublishViewController.h"
#include "features/interaction/VQMutuallyTableViewCell.h"
#include "platform/ui/NavigationController.h"
#include "tests/features/interaction/MutualHelpFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "widgets/VQPullDownMenuTableViewCell.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

using mutual_help::MutualHelpTest;
using mutual_help::questions;

namespace {

// Each test starts with the standard types answered, so opening the list goes on to its first
// page; a test that needs other types answers again before openList.
class MutualListTest : public MutualHelpTest {
 protected:
  void SetUp() override {
    MutualHelpTest::SetUp();
    answer("Help/TypeList", {{"code", 200}, {"data", base::Value::parse(mutual_help::kTypes)}});
  }
};

}  // namespace

TEST_F(MutualListTest, TheTypesComeFirstThenPagesOfTwentyOfTheFirstType) {
  // A full page of 20 rows, so paging must go on.
  answer("Help/List", {{"code", 200}, {"banner", ""}, {"data", questions(0, 20)}});
  auto list = openList();
  ASSERT_EQ(requestCount("Help/TypeList"), 1u);
  ASSERT_EQ(requestCount("Help/List"), 1u);
  EXPECT_EQ(lastField("Help/List", "type"), "1");
  EXPECT_EQ(lastField("Help/List", "page_index"), "1");
  EXPECT_EQ(lastField("Help/List", "page_size"), "20");
  EXPECT_EQ(lastField("Help/List", "token"), "tok");
  EXPECT_FALSE(lastHasField("Help/List", "keyword"));
  EXPECT_EQ(list->listArray.size(), 20u);
  // After the first page, pageIndex already names the next page to ask for.
  EXPECT_EQ(list->pageIndex(), 2);
  EXPECT_TRUE(driver.hasText("问题0"));

  // The next page is short: its rows are added and paging ends.
  answer("Help/List", {{"code", 200}, {"data", questions(20, 3)}});
  // A scroll far past the end reaches the footer and asks for page 2.
  driver.scrollBy(*list->tableView, 100000);
  settle();
  EXPECT_EQ(lastField("Help/List", "page_index"), "2");
  EXPECT_EQ(list->listArray.size(), 23u);
  // Three rows, fewer than 20, end paging, and the footer says there is no more data.
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
}

TEST_F(MutualListTest, TheTypesAreOfferedAndSentAsReceivedBlankOrPaddedOnesToo) {
  // The bare number and string are not type objects and are dropped, leaving 4 types. Blank and
  // padded names and values are kept exactly as received.
  answer("Help/TypeList", {{"code", 200}, {"data", base::Value::parse(R"([
    {"id": "8", "name": "空类型", "type": ""},
    {"id": "10", "name": "", "type": "10"},
    {"id": "12", "name": " 工作 ", "type": " 3 "},
    3, "x",
    {"id": "2", "name": "工作生活", "type": "2"}
  ])")}});
  answer("Help/List", {{"code", 200}, {"data", questions(0, 1)}});
  auto list = openList();
  ASSERT_EQ(list->channelArray.size(), 4u);
  ASSERT_TRUE(list->pullDownMenu);
  EXPECT_EQ(list->pullDownMenu->titleArray, (std::vector<std::string>{"空类型", "", " 工作 ", "工作生活"}));
  EXPECT_TRUE(lastHasField("Help/List", "type"));
  // The first request uses the first kept type's value, here the empty string, and still sends the
  // field.
  EXPECT_EQ(lastField("Help/List", "type"), "") << "the first type, as it came";

  ASSERT_TRUE(driver.tap(list->touchBtn));
  settle();
  ASSERT_TRUE(driver.tap(" 工作 "));
  settle();
  // The padded value goes out with its spaces.
  EXPECT_EQ(lastField("Help/List", "type"), " 3 ");

  // No type at all: the list says it is empty and asks for nothing.
  answer("Help/TypeList", {{"code", 200}, {"data", base::Value::array()}});
  const size_t pages = requestCount("Help/List");
  auto empty = openList();
  EXPECT_TRUE(empty->channelArray.empty());
  EXPECT_EQ(requestCount("Help/List"), pages);
  EXPECT_TRUE(driver.hasText("抱歉，还没有相关内容"));
}

TEST_F(MutualListTest, ARefusedPageArrivingAfterTheListWasLeftStillSaysWhy) {
  struct Case {
    const char* name;
    base::Value body;
    std::string overlay;
  };
  // Each case pairs a first-page reply with the HUD status expected once it arrives after the list
  // is gone; a good page must leave no status.
  const std::vector<Case> cases = {{"refused", {{"code", 500}, {"msg", "列表维护中"}}, "列表维护中"},
                                   {"good", {{"code", 200}, {"data", questions(0, 1)}}, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests and held replies from the previous pass are cleared and the HUD dismissed, so this
    // pass's checks see only its own.
    server.clearRequests();
    holdAgain();
    VQProgressHUD::dismiss();
    hold("Help/List", c.body);
    show(std::make_shared<ui::ViewController>());
    auto list = ui::Storyboard::instantiateAs<VQMutuallyViewController>(VQMutuallyViewController::kStoryboard,
                                                                       VQMutuallyViewController::kIdentifier);
    ASSERT_TRUE(list);
    // After list.reset() only the navigation stack keeps the list alive, so popping it must let
    // the weak pointer expire before the reply is released.
    std::weak_ptr<VQMutuallyViewController> gone = list;
    navigation->pushViewController(list, false);  // not settled: its first page is held
    list.reset();
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_TRUE(waitForRequests("Help/List", 1));
    navigation->popViewController(false);
    ASSERT_TRUE(testing::Driver::stopMoving());  // the page is still held: no settling
    ASSERT_TRUE(gone.expired());
    releaseHeld();
    settle();
    // The refusal still reaches the HUD although its list no longer exists.
    EXPECT_EQ(VQProgressHUD::currentStatus(), c.overlay);
  }
}

TEST_F(MutualListTest, TheDetailReportsBackToItsOwnQuestionEvenAfterTheListChanged) {
  answer("Help/List", {{"code", 200}, {"data", questions(0, 3)}});
  answer("Help/Detail", mutual_help::question());
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "1"}, {"data", mutual_help::answers(0, 1)}});
  auto list = openList();
  // A pull whose answer comes while the question is open moves the question down a row.
  base::Value reordered = base::Value::array({questions(5, 1)[0], questions(0, 1)[0], questions(1, 1)[0]});
  hold("Help/List", {{"code", 200}, {"data", reordered}});
  ASSERT_TRUE(driver.pullToRefresh(*list->tableView));
  ASSERT_TRUE(testing::Driver::stopMoving());
  // The pull's reply is still held, so this tap sees the old order, with q1 at row 1.
  ASSERT_TRUE(driver.tap("问题1"));
  ASSERT_TRUE(testing::Driver::stopMoving());
  auto detail = std::dynamic_pointer_cast<VQMutuallyDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->mutuallyId, "q1");
  releaseHeld();
  settle();
  ASSERT_EQ(navigation->topViewController(), detail);
  ASSERT_EQ(list->listArray[2].mID.value_or(""), "q1");

  // These reports come after the reorder; they must reach q1, now at row 2, not the row it was
  // tapped at.
  detail->addCommentBlock(42);
  detail->solutionStatusBlock(true);
  EXPECT_EQ(list->listArray[2].numberOfComments, 42);
  EXPECT_TRUE(list->listArray[2].isSolve);
  EXPECT_EQ(list->listArray[1].numberOfComments, 0) << "the row at the old index is another question";
  EXPECT_FALSE(list->listArray[1].isSolve);
}

TEST_F(MutualListTest, SearchSendsTheTrimmedKeywordAndCancelSendsItEmpty) {
  answer("Help/List", {{"code", 200}, {"data", questions(0, 2)}});
  auto list = openList();
  ASSERT_TRUE(driver.tap("搜索"));
  settle();
  EXPECT_FALSE(list->topSearchView->isHidden());

  // Spaces alone are trimmed to nothing, so no request is sent and the count stays at the first
  // page's 1.
  ASSERT_TRUE(driver.typeText("   "));
  ASSERT_TRUE(driver.pressReturn());
  settle();
  EXPECT_EQ(requestCount("Help/List"), 1u) << "a search on blanks sends nothing";

  ASSERT_TRUE(driver.clearText());
  ASSERT_TRUE(driver.typeText(" 笔记 "));
  ASSERT_TRUE(driver.pressReturn());
  settle();
  ASSERT_EQ(requestCount("Help/List"), 2u);
  EXPECT_EQ(lastField("Help/List", "keyword"), "笔记");
  EXPECT_EQ(lastField("Help/List", "page_index"), "1");

  // Cancel hides the search view and reloads with the keyword sent but empty, whereas the first
  // load left the field out.
  ASSERT_TRUE(driver.tap("取消"));
  settle();
  ASSERT_EQ(requestCount("Help/List"), 3u);
  EXPECT_TRUE(lastHasField("Help/List", "keyword"));
  EXPECT_EQ(lastField("Help/List", "keyword"), "");
  EXPECT_TRUE(list->topSearchView->isHidden());
}

TEST_F(MutualListTest, APostShowsTheFirstTypeAgain) {
  answer("Help/List", {{"code", 200}, {"data", questions(0, 2)}});
  auto list = openList();
  ASSERT_TRUE(driver.tap(list->touchBtn));
  settle();
  ASSERT_TRUE(driver.tap("工作生活"));
  settle();
  EXPECT_EQ(lastField("Help/List", "type"), "2");

  ASSERT_TRUE(driver.tap("提问"));
  settle();
  auto form = std::dynamic_pointer_cast<VQMutuallyPublishViewController>(navigation->topViewController());
  ASSERT_TRUE(form);
  // The form is pushed with the bottom bar hidden.
  EXPECT_TRUE(form->hidesBottomBarWhenPushed());

  answer("Help/AddHelp", {{"code", 200}});
  const size_t pages = requestCount("Help/List");
  ASSERT_TRUE(driver.tap("标题"));
  ASSERT_TRUE(driver.typeText("新的问题"));
  ASSERT_TRUE(driver.tap("提交"));
  settle();
  EXPECT_EQ(navigation->topViewController(), list);
  // A successful post reloads once, from the first page of the first type, although the second
  // type was chosen.
  EXPECT_EQ(requestCount("Help/List"), pages + 1);
  EXPECT_EQ(lastField("Help/List", "type"), "1");
  EXPECT_EQ(lastField("Help/List", "page_index"), "1");
}

TEST_F(MutualListTest, AFailedFirstPageOffersARetryAndAFailedLaterPageKeepsTheRows) {
  answer("Help/List", {{"code", 200}, {"data", questions(0, 20)}});
  auto list = openList();
  // A closed connection makes the page request fail with no message from the server.
  testing_support::Reply cut = testing_support::Reply::json({{"code", 200}});
  cut.closeConnection = true;
  server.reply(api("Help/List"), cut);
  driver.scrollBy(*list->tableView, 100000);
  settle();
  EXPECT_EQ(list->listArray.size(), 20u);
  // The 20 rows stay and pageIndex stays at 2, so the next attempt asks for the same page.
  EXPECT_EQ(list->pageIndex(), 2) << "the same page is asked for again";

  // A new list meets the same cut reply, gets no rows and shows the failed placeholder, which the
  // tap below retries.
  auto again = openList();
  EXPECT_TRUE(again->listArray.empty());
  EXPECT_TRUE(driver.hasText("糟糕，内容不翼而飞了！"));
  answer("Help/List", {{"code", 200}, {"data", questions(0, 1)}});
  ASSERT_TRUE(driver.tap("糟糕，内容不翼而飞了！"));
  settle();
  EXPECT_EQ(again->listArray.size(), 1u);
}

TEST_F(MutualListTest, ALatePageOfTheTypeLeftBehindChangesNothing) {
  // Pages of the first type come late; the second type's at once.
  server.on(api("Help/List"), [](const testing_support::RecordedRequest& r) {
    const bool first = r.formValue("type") == "1";
    auto reply = testing_support::Reply::json({{"code", 200}, {"data", questions(first ? 0 : 50, first ? 3 : 2)}});
    if (first) reply.delaySeconds = 0.5;
    return reply;
  });
  auto list = place(ui::Storyboard::instantiateAs<VQMutuallyViewController>(VQMutuallyViewController::kStoryboard,
                                                                             VQMutuallyViewController::kIdentifier));
  ASSERT_TRUE(waitForRequests("Help/List", 1));
  // The menu exists only once the types have arrived, so waiting for it keeps the title tap from
  // coming too early.
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return list->pullDownMenu != nullptr; }));
  // The type is changed while its first page is still on its way, once the menu (closed again as
  // the list began refreshing) rests.
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.tap(list->touchBtn));
  testing::Driver::advance(1);
  ASSERT_TRUE(driver.tap("工作生活"));
  settle();
  ASSERT_EQ(requestCount("Help/List"), 2u);
  ASSERT_EQ(list->listArray.size(), 2u);
  // Every row must belong to the second type, with an id starting with q5; rfind at position 0
  // tests the prefix, so a late type-1 page must change nothing.
  for (const auto& row : list->listArray) EXPECT_EQ(row.mID.value_or("").rfind("q5", 0), 0u) << *row.mID;
}

// A pull after two pages starts the list over: the table then shows the refreshed first page alone,
// from its top in the server's order, and the next page asked for is the second.
TEST_F(MutualListTest, APullShowsTheRefreshedFirstPageAloneInItsOrder) {
  // Page 1 always returns q0 to q19 and any later page q20 to q39, so two pages make 40 rows.
  server.on(api("Help/List"), [](const testing_support::RecordedRequest& r) {
    return testing_support::Reply::json(
        {{"code", 200}, {"banner", ""}, {"data", r.formValue("page_index") == "1" ? questions(0, 20) : questions(20, 20)}});
  });
  auto list = openList();
  ui::TableView& table = *list->tableView;
  // The question titles on screen, top to bottom.
  const auto shownTitles = [&] {
    std::vector<std::string> titles;
    for (const ui::IndexPath& path : table.indexPathsForVisibleRows()) {
      auto cell = std::dynamic_pointer_cast<VQMutuallyTableViewCell>(table.cellForRowAtIndexPath(path));
      if (cell && testing::Driver::isVisible(*cell->titleLabel)) titles.push_back(cell->titleLabel->text());
    }
    return titles;
  };
  const auto titles = [](int from, size_t count) {
    std::vector<std::string> out;
    for (size_t n = 0; n < count; ++n) out.push_back("问题" + std::to_string(from + static_cast<int>(n)));
    return out;
  };
  auto shown = shownTitles();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown, titles(0, shown.size()));
  ASSERT_TRUE(driver.scrollToFooter(table));
  settle();
  ASSERT_EQ(table.numberOfRowsInSection(0), 40u);

  // After the pull the pages become q100 to q119 and a short page of three, so rows from the old
  // pages are easy to spot.
  server.on(api("Help/List"), [](const testing_support::RecordedRequest& r) {
    return testing_support::Reply::json(
        {{"code", 200}, {"data", r.formValue("page_index") == "1" ? questions(100, 20) : questions(120, 3)}});
  });
  const size_t requests = requestCount("Help/List");
  ASSERT_TRUE(driver.pullToRefresh(table));
  settle();
  const auto sent = server.requestsTo(api("Help/List"));
  ASSERT_GT(sent.size(), requests);
  // sent[requests] is the first request after the pull, and it must ask for page 1.
  EXPECT_EQ(sent[requests].formValue("page_index"), "1");
  ASSERT_EQ(table.numberOfRowsInSection(0), 20u);
  shown = shownTitles();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown, titles(100, shown.size()));
  EXPECT_FALSE(driver.hasText("问题0"));
  EXPECT_FALSE(driver.hasText("问题20"));

  ASSERT_TRUE(driver.scrollToFooter(table));
  settle();
  EXPECT_EQ(server.requestsTo(api("Help/List")).back().formValue("page_index"), "2");
  // The 20 refreshed rows plus the short second page's 3 give 23, showing that paging started over
  // at page 2.
  EXPECT_EQ(table.numberOfRowsInSection(0), 23u);
}

TEST_F(MutualListTest, AFailedFirstPageOfAChosenTypeKeepsItChosenAndEveryRetryAsksForIt) {
  struct Case {
    const char* way;
    int rowsBefore;  // rows of the first type listed when the second type's first page fails
    std::function<bool(VQMutuallyViewController&)> retry;
  };
  // The footer's retry and a scroll to the footer need rows on screen, so they start with 3; the
  // placeholder appears only with no rows.
  const std::vector<Case> cases = {
      {"the footer's retry", 3, [&](VQMutuallyViewController&) { return driver.tap("点击重新加载"); }},
      {"a scroll to the footer", 3,
       [&](VQMutuallyViewController& list) { return driver.scrollToFooter(*list.tableView); }},
      {"the placeholder's tap", 0, [&](VQMutuallyViewController&) { return driver.tap("糟糕，内容不翼而飞了！"); }},
  };
  // The chosen type shows in its label's colour; a missing label gives the clear colour, so the
  // check fails rather than crashes.
  auto markedColour = [&](const std::string& name) {
    auto label = std::dynamic_pointer_cast<ui::Label>(driver.findByText(name));
    return label ? label->textColor() : gfx::Color::clearColor();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    answer("Help/List", {{"code", 200}, {"data", questions(0, c.rowsBefore)}});
    auto list = openList();
    // The second type's first page is cut off: what was listed stays on screen.
    testing_support::Reply cut = testing_support::Reply::json({{"code", 200}});
    cut.closeConnection = true;
    server.reply(api("Help/List"), cut);
    ASSERT_TRUE(driver.tap(list->touchBtn));
    settle();
    ASSERT_TRUE(driver.tap("工作生活"));
    settle();
    EXPECT_EQ(lastField("Help/List", "type"), "2");
    // The failed first page of the new type leaves the earlier rows, 3 or 0, in place.
    ASSERT_EQ(list->listArray.size(), static_cast<size_t>(c.rowsBefore));

    // The menu still marks the type the user chose.
    ASSERT_TRUE(driver.tap(list->touchBtn));
    settle();
    EXPECT_EQ(markedColour("工作生活"), VQPullDownMenuTableViewCell::selectedTitleColor());
    EXPECT_NE(markedColour("学习交流"), VQPullDownMenuTableViewCell::selectedTitleColor());
    ASSERT_TRUE(driver.tap(list->touchBtn));  // the menu folds away
    settle();

    // Asked again, the page is the chosen type's first, and its rows replace the ones listed.
    answer("Help/List", {{"code", 200}, {"data", questions(50, 3)}});
    const size_t pages = requestCount("Help/List");
    ASSERT_TRUE(c.retry(*list));
    settle();
    // Each retry sends exactly one request, for type 2 page 1, and its three rows replace the
    // earlier ones.
    ASSERT_EQ(requestCount("Help/List"), pages + 1);
    EXPECT_EQ(lastField("Help/List", "type"), "2");
    EXPECT_EQ(lastField("Help/List", "page_index"), "1");
    ASSERT_EQ(list->listArray.size(), 3u);
    EXPECT_EQ(list->listArray.front().mID, "q50");
    EXPECT_TRUE(driver.hasText("问题50"));
  }
}

TEST_F(MutualListTest, AScrollClosesTheMenuAndATitleTapWhileItClosesDoesNothing) {
  answer("Help/List", {{"code", 200}, {"data", questions(0, 20)}});
  auto list = openList();
  auto menu = list->pullDownMenu;
  ASSERT_TRUE(menu);
  // The identity transform is the arrow pointing down; when the menu opens it is turned by pi.
  const auto down = ui::Transform3D::identity();
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "an open menu" : "a closed menu");
    if (open) {
      ASSERT_TRUE(driver.tap(list->touchBtn));
      settle();
      ASSERT_TRUE(menu->isShow);
    }
    // A scroll closes the menu, a closed one again: it moves for its 0.3 s, and a title tap
    // meanwhile does nothing.
    driver.drag(*list->tableView, 0, open ? -80 : 80);
    ASSERT_TRUE(menu->isMoving);
    ASSERT_TRUE(driver.tap(list->touchBtn));
    settle();
    EXPECT_FALSE(menu->isShow);
    EXPECT_TRUE(menu->isHidden());
    EXPECT_EQ(list->touchBtn->imageView().layer().transform(), down);
  }
  // Once the menu rests, the title opens it.
  ASSERT_TRUE(driver.tap(list->touchBtn));
  settle();
  EXPECT_TRUE(menu->isShow);
  EXPECT_TRUE(driver.hasText("工作生活"));
}

TEST_F(MutualListTest, AQuestionTakenAfterTheUserBackedOutOfTheFormIsStillListedAndAnnounced) {
  answer("Help/List", {{"code", 200}, {"data", questions(0, 2)}});
  auto list = openList();
  ASSERT_TRUE(driver.tap(list->touchBtn));
  settle();
  ASSERT_TRUE(driver.tap("工作生活"));
  settle();
  ASSERT_TRUE(driver.tap("提问"));
  settle();
  std::weak_ptr<ui::ViewController> form = navigation->topViewController();
  ASSERT_TRUE(std::dynamic_pointer_cast<VQMutuallyPublishViewController>(form.lock()));

  // The held reply arrives after the form is popped, so the form no longer exists when its success
  // comes in.
  hold("Help/AddHelp", {{"code", 200}});
  ASSERT_TRUE(driver.tap("标题"));
  ASSERT_TRUE(driver.typeText("新的问题"));
  ASSERT_TRUE(driver.tap("提交"));
  ASSERT_TRUE(waitForRequests("Help/AddHelp", 1));
  navigation->popViewController(false);
  ASSERT_TRUE(testing::Driver::stopMoving());  // the question is still held: no settling
  ASSERT_TRUE(form.expired()) << "the form left with the user";
  const size_t pages = requestCount("Help/List");
  releaseHeld();
  settle();
  // The success status must still show, and the list reloads once at type 1, page 1, with no
  // change of screen.
  EXPECT_TRUE(VQProgressHUD::currentStatus().starts_with("发布成功")) << VQProgressHUD::currentStatus();
  EXPECT_EQ(navigation->topViewController(), list) << "the list is left as it is";
  EXPECT_EQ(requestCount("Help/List"), pages + 1);
  EXPECT_EQ(lastField("Help/List", "type"), "1");
  EXPECT_EQ(lastField("Help/List", "page_index"), "1");
}

TEST_F(MutualListTest, AnAnswerAndAMarkTakenAfterTheUserLeftTheQuestionStillReachTheList) {
  answer("Help/List", {{"code", 200}, {"data", questions(0, 3)}});
  answer("Help/Detail", mutual_help::question());
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "1"}, {"data", mutual_help::answers(0, 1)}});
  // Both the answer and the solved mark are held, so they complete after the detail is popped.
  hold("Help/PostComment", {{"code", 200}, {"id", "a9"}});
  hold("Help/Pass", {{"code", 200}});
  auto list = openList();
  ASSERT_TRUE(driver.tap("问题1"));
  settle();
  std::weak_ptr<ui::ViewController> detail = navigation->topViewController();
  ASSERT_TRUE(std::dynamic_pointer_cast<VQMutuallyDetailViewController>(detail.lock()));

  ASSERT_TRUE(driver.tap("请填写回答内容"));
  settle();
  ASSERT_TRUE(driver.typeText("先列提纲"));
  ASSERT_TRUE(driver.tap("发送"));
  ASSERT_TRUE(waitForRequests("Help/PostComment", 1));
  // Both answers are held from here on: the app moves, but is never at rest.
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.tap("标记解决"));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.answerAlert("确定"));
  ASSERT_TRUE(waitForRequests("Help/Pass", 1));
  navigation->popViewController(false);
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_EQ(navigation->topViewController(), list);

  releaseHeld();
  settle();
  // The reports go to q1, still at row 1, though the detail no longer exists.
  EXPECT_EQ(list->listArray[1].mID.value_or(""), "q1");
  EXPECT_EQ(list->listArray[1].numberOfComments, 2) << "the question's answers and the one just taken";
  EXPECT_TRUE(list->listArray[1].isSolve);
  EXPECT_TRUE(detail.expired()) << "held only until its answers had run";
}

TEST_F(MutualListTest, LeavingWhileTheMenuOpensLetsItFinishWithItsArrowUp) {
  answer("Help/List", {{"code", 200}, {"data", questions(0, 3)}});
  auto list = openList();
  ASSERT_TRUE(list->pullDownMenu);
  ASSERT_TRUE(driver.tap(list->touchBtn));  // the menu starts to open, its arrow turning up
  ASSERT_TRUE(list->pullDownMenu->isMoving);
  // Called while the menu is still opening, viewWillDisappear lets the menu finish opening, with
  // its arrow turned by pi about the z axis.
  list->viewWillDisappear(false);
  settle();
  EXPECT_TRUE(list->pullDownMenu->isShow);
  EXPECT_EQ(list->touchBtn->imageView().layer().transform(), ui::Transform3D::makeRotation(std::numbers::pi, 0, 0, 1));

  // Once open, leaving closes it and turns the arrow down.
  list->viewWillDisappear(false);
  settle();
  EXPECT_FALSE(list->pullDownMenu->isShow);
  EXPECT_EQ(list->touchBtn->imageView().layer().transform(), ui::Transform3D::identity());
}

TEST_F(MutualListTest, OnlyAListWithRowsOffersTheFailedPageAgainInItsFooter) {
  testing_support::Reply cut = testing_support::Reply::json({{"code", 200}});
  cut.closeConnection = true;

  // No rows: the placeholder's failed state alone.
  server.reply(api("Help/List"), cut);
  auto empty = openList();
  ASSERT_TRUE(empty->listArray.empty());
  EXPECT_TRUE(driver.hasText("糟糕，内容不翼而飞了！"));
  // With no rows the footer offers no retry; the placeholder does.
  EXPECT_NE(empty->refreshFooter()->stateLabel().text(), "点击重新加载");

  // Rows shown: the footer offers the page again.
  answer("Help/List", {{"code", 200}, {"data", questions(0, 20)}});
  auto list = openList();
  server.reply(api("Help/List"), cut);
  driver.scrollBy(*list->tableView, 100000);
  settle();
  ASSERT_EQ(list->listArray.size(), 20u);
  EXPECT_EQ(list->refreshFooter()->stateLabel().text(), "点击重新加载");
  // The retry label must be visible on screen, not just set.
  EXPECT_EQ(testing::Driver::sightOf(list->refreshFooter()->stateLabel()), testing::Driver::Sight::Visible);
}

TEST_F(MutualListTest, TypesThatFailedAreAskedForAgainByAPullOrTheFooterAndThenThePageComes) {
  struct Case {
    const char* way;
    std::function<bool(VQMutuallyViewController&)> ask;
  };
  const std::vector<Case> cases = {
      {"a pull", [&](VQMutuallyViewController& list) { return driver.pullToRefresh(*list.tableView); }},
      {"the footer", [&](VQMutuallyViewController& list) { return driver.scrollToFooter(*list.tableView); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    server.clearRequests();
    VQProgressHUD::dismiss();
    // A refused type list puts its message in the HUD and asks for no page, and the header must
    // not be left refreshing.
    answer("Help/TypeList", {{"code", 500}, {"msg", "类型维护中"}});
    answer("Help/List", {{"code", 200}, {"data", questions(0, 2)}});
    auto list = openList();
    EXPECT_EQ(VQProgressHUD::currentStatus(), "类型维护中");
    EXPECT_EQ(requestCount("Help/List"), 0u);
    EXPECT_FALSE(list->refreshHeader()->isRefreshing()) << "nothing is loading";

    answer("Help/TypeList", {{"code", 200}, {"data", base::Value::parse(mutual_help::kTypes)}});
    // The pull or footer asks for the types again before the page, so TypeList is counted at least
    // twice, and the page that follows uses type 1.
    c.ask(*list);
    settle();
    EXPECT_GE(requestCount("Help/TypeList"), 2u);
    EXPECT_EQ(lastField("Help/List", "type"), "1");
    EXPECT_EQ(list->listArray.size(), 2u);
    EXPECT_FALSE(list->refreshHeader()->isRefreshing());
  }
}

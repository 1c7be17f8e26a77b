#include <gtest/gtest.h>

#include "core/ui/VQNotificationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleHomePostTagCell.h"
#include "features/interaction/VQFriendCircleHomeViewController.h"
#include "features/interaction/VQFriendCircleTimeLineViewController.h"
#include "input/InputRegistration.h"
#include "input/VQExpressionView.h"
#include "input/VQInputTextView.h"
#include "input/VQMoreFunctionView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ShapeView.h"
#include "tests/support/CountsOneMore.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ErrorOverlay.h"
#include "tests/support/SendAnswers.h"
#include "tests/support/ScreenHarness.h"
#include "widgets/VQRefreshFooterView.h"

using testing_support::Reply;

namespace {

base::Value post(const std::string& mid, const std::string& typeId, const base::Value& extra = base::Value::object()) {
  base::Value p = {{"mid", mid}, {"uid", "u" + mid}, {"uname", "作者" + mid}, {"content", "内容" + mid},
                   {"type_id", typeId}, {"time", "0"}, {"stick", "0"}};
  if (extra.is_object()) p.update(extra);
  return p;
}

base::Value list(std::vector<base::Value> posts) {
  base::Value data = base::Value::array();
  for (auto& p : posts) data.push_back(std::move(p));
  return {{"code", 200}, {"data", data}, {"zan_num_init", 5}, {"comment_num_init", 4}};
}

class FriendCircleHomeTest : public ScreenHarness {
 protected:
  FriendCircleHomeTest() {
    signIn("me", "我");
    registerInput();
    registerInteractionScreens();
    answer("Moments/MomentsType", {{"code", 200},
                                   {"data", base::Value::parse(R"([{"id": "3", "name": "A"}, {"id": "5", "name": "B"}])")},
                                   {"num", "3"},
                                   {"cover", ""}});
    answer("Moments/CommentNoread", {{"code", 200}, {"num", 0}});
  }

  std::shared_ptr<VQFriendCircleHomeViewController> openHome() {
    return open<VQFriendCircleHomeViewController>(VQFriendCircleHomeViewController::kStoryboard,
                                                  VQFriendCircleHomeViewController::kIdentifier);
  }

  // The card of the post shown in section `section` of the feed.
  std::shared_ptr<VQFriendCircleHomePostInfoCell> card(VQFriendCircleHomeTableView& feed, size_t section) {
    return std::dynamic_pointer_cast<VQFriendCircleHomePostInfoCell>(
        feed.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, section)));
  }
  // Opens the card's panel with its "more" button and taps the panel's like (or comment) button.
  void tapInPanel(VQFriendCircleHomeTableView& feed, size_t section, bool like) {
    auto shown = std::dynamic_pointer_cast<VQFriendCircleHomePostInfoCell>(
        driver.showRow(*feed.tableView(), ui::IndexPath::forRow(0, section)));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(driver.tap(shown->moreButton()));
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_TRUE(driver.tap(like ? shown->likeButton() : shown->commentButton()));
  }
  // Sends through the open comment bar as a person does: the field focused, its text replaced by
  // the given one, return.
  void sendThroughBar(VQFriendCircleHomeTableView& feed, const std::string& text) {
    ASSERT_TRUE(feed.inputTextView());
    auto field = feed.inputTextView()->myTextView();
    ASSERT_TRUE(field);
    field->becomeFirstResponder();
    ASSERT_TRUE(driver.clearText());
    ASSERT_TRUE(driver.typeText(text));
    ASSERT_TRUE(driver.pressReturn());
  }
};

TEST_F(FriendCircleHomeTest, PagesComeFromTheCategoriesAndLoadOnFirstSelection) {
  answer("Moments/List", list({post("1", "3")}));
  auto home = openHome();
  ASSERT_EQ(home->tagBarDataArray().size(), 3u);
  EXPECT_EQ(home->tagBarDataArray()[0].gridContent, "全部");
  EXPECT_FALSE(home->tagBarDataArray()[0].gridId);
  EXPECT_EQ(home->maxSelectedTagNum(), 3);
  ASSERT_TRUE(home->queryTableViewByTag(0));
  EXPECT_FALSE(home->queryTableViewByTag(2));
  EXPECT_EQ(requestCount("Moments/List"), 1u);
  EXPECT_TRUE(server.requestsTo(api("Moments/List")).front().formValue("type").empty());

  driver.tap("B");
  settle();
  ASSERT_TRUE(home->queryTableViewByTag(2));
  EXPECT_EQ(server.requestsTo(api("Moments/List")).back().formValue("type"), "5");
  // Back to a page that has loaded: shown without a request.
  driver.tap("全部");
  settle();
  EXPECT_EQ(requestCount("Moments/List"), 2u);
}

TEST_F(FriendCircleHomeTest, AnEmptyCategoryListLeavesOnlyTheLocalPage) {
  answer("Moments/MomentsType", {{"code", 200}, {"data", base::Value::array()}});
  answer("Moments/List", list({}));
  auto home = openHome();
  ASSERT_EQ(home->tagBarDataArray().size(), 1u);
  ASSERT_TRUE(home->queryTableViewByTag(0));
  EXPECT_TRUE(home->queryTableViewByTag(0)->isRequestedWeb());
}

TEST_F(FriendCircleHomeTest, AHundredThousandCategoriesMakeTheTabsOnScreenAndOnlyTheSelectedPages) {
  base::Value many = base::Value::array();
  for (int i = 0; i < 100000; ++i) many.push_back({{"id", std::to_string(i)}, {"name", "类别" + std::to_string(i)}});
  answer("Moments/MomentsType", {{"code", 200}, {"data", many}, {"num", "3"}});
  answer("Moments/List", list({post("1", "3")}));
  auto home = openHome();
  ASSERT_EQ(home->tagBarDataArray().size(), 100001u);
  EXPECT_LE(home->tagBar()->madeTabCount(), 64u);
  EXPECT_EQ(home->madeTableViews().size(), 1u);

  // A finger drags the tag bar to its end and taps the last tab.
  auto& tabs = *home->tagBar()->tagBarScroView();
  driver.drag(tabs, -(tabs.contentSize().width - tabs.bounds().width() - tabs.contentOffset().x), 0);
  settle();
  ASSERT_TRUE(driver.tap("类别99999"));
  settle();
  EXPECT_EQ(home->madeTableViews().size(), 2u);
  auto last = home->queryTableViewByTag(100000);
  ASSERT_TRUE(last);
  EXPECT_EQ(server.requestsTo(api("Moments/List")).back().formValue("type"), "99999");
  EXPECT_LE(home->tagBar()->madeTabCount(), 64u);
  // The page made last sits where its category is, after a layout too.
  home->view()->setNeedsLayout();
  testing::Driver::layout();
  const double width = home->homeScrollView()->bounds().width();
  EXPECT_EQ(last->superview()->frame().x(), width * 100000);

  // The messages seen reach the pages made (the categories are not searched for pages).
  VQNotificationHelper::sharedInstance().postNotificationFriendCircleNewMessageCheckd();
  settle();
  EXPECT_EQ(home->madeTableViews().size(), 2u);
}

TEST_F(FriendCircleHomeTest, PagingCursorIsTheLastPostHeldWhenAnElementCannotBeRead) {
  std::vector<base::Value> page;
  for (int i = 0; i < 9; ++i) page.push_back(post(std::to_string(100 - i), "3"));
  page.push_back("not a post");
  answer("Moments/List", list(page));
  auto home = openHome();
  auto feed = home->queryTableViewByTag(0);
  ASSERT_EQ(feed->dataArray().size(), 9u);
  // A raw page of ten counts as full; its cursor is the ninth post, the last one read.
  EXPECT_EQ(feed->last_id(), "92");
  EXPECT_NE(feed->refreshFooter()->state(), ui::RefreshState::NoMoreData);
}

TEST_F(FriendCircleHomeTest, EveryLikeTapGoesOutAndTheLikeComesBackOnceThroughTheNotificationOnEveryPage) {
  answer("Moments/List", list({post("7", "5")}));
  hold("Moments/Praise", {{"code", 200}});
  auto home = openHome();
  driver.tap("B");
  settle();
  driver.tap("全部");
  settle();
  auto all = home->queryTableViewByTag(0);
  auto b = home->queryTableViewByTag(2);
  ASSERT_TRUE(all && b);

  auto first = card(*all, 0);
  ASSERT_TRUE(first);
  tapInPanel(*all, 0, true);  // the card's like button, twice while the first is on its way
  tapInPanel(*all, 0, true);
  ASSERT_TRUE(waitForRequests("Moments/Praise", 2));
  releaseHeld();
  settle();
  // Until an answer came the post was not liked: both taps asked to like it.
  ASSERT_EQ(requestCount("Moments/Praise"), 2u);
  for (const auto& request : server.requestsTo(api("Moments/Praise"))) {
    EXPECT_EQ(request.formValue("mid"), "7");
    EXPECT_EQ(request.formValue("type"), "1");
  }
  for (const auto& feed : {all, b}) {
    ASSERT_EQ(feed->dataArray().size(), 1u);
    EXPECT_TRUE(feed->dataArray()[0]->isLiked);
    ASSERT_EQ(feed->dataArray()[0]->likeArray.size(), 1u);
    EXPECT_EQ(feed->dataArray()[0]->likeArray[0].name, "我");
  }
}

// A like is taken only when its answer's "code" reads wholly as 200 (send_answers), as every send
// and toggle reads it; any other answer changes nothing and says the server's "msg", the error mark
// alone without one, or that a reply that is no object cannot be read.
TEST_F(FriendCircleHomeTest, ALikeIsTakenOnlyWhenItsCodeReadsWhollyAs200) {
  for (const auto& a : send_answers::all()) {
    SCOPED_TRACE(a.name);
    answer("Moments/List", list({post("7", "5")}));
    server.reply(api("Moments/Praise"), a.reply);
    auto home = openHome();
    auto feed = home->queryTableViewByTag(0);
    auto first = card(*feed, 0);
    ASSERT_TRUE(first);
    VQProgressHUD::dismiss();
    const size_t asked = requestCount("Moments/Praise");
    tapInPanel(*feed, 0, true);
    ASSERT_TRUE(waitForRequests("Moments/Praise", asked + 1));
    const auto sent = server.requestsTo(api("Moments/Praise")).back();
    EXPECT_EQ(sent.formValue("mid"), "7");
    EXPECT_EQ(sent.formValue("type"), "1");
    if (!a.taken) ASSERT_TRUE(testing::Driver::waitUntil([] { return VQProgressHUD::isVisible(); }));
    else settle();
    EXPECT_EQ(error_overlay::drawn(), a.shown);
    settle();
    EXPECT_EQ(feed->dataArray()[0]->isLiked, a.taken);
    EXPECT_EQ(feed->dataArray()[0]->likeArray.size(), a.taken ? 1u : 0u);
  }
}

// A new solution announced for a post counts one more on the feed's post, a count past the 64-bit
// range too (sent as text or as a number): it never wraps nor falls below the count shown.
TEST_F(FriendCircleHomeTest, ANewSolutionCountsOneMoreWhateverTheCountsSize) {
  for (const auto& c : counts_one_more::all()) {
    SCOPED_TRACE(c.sent.dump());
    answer("Moments/List", list({post("7", "5", {{"solution_num", c.sent}})}));
    auto home = openHome();
    auto feed = home->queryTableViewByTag(0);
    ASSERT_TRUE(feed);
    ASSERT_EQ(feed->dataArray().size(), 1u);
    base::Value operation{{"mid", "7"}, {"typeId", "5"}};
    VQNotificationHelper::sharedInstance().postNotificationFriendCirclePostOperation(VQNotificationHelper::kSolutionPublished,
                                                                                     &operation);
    settle();
    EXPECT_EQ(feed->dataArray()[0]->solution_num, c.oneMore);
    EXPECT_EQ(feed->dataArray()[0]->my_accept, "1");
  }
}

// A comment line without its author's name, or a reply without the name answered, shows nothing in
// the name's place.
TEST_F(FriendCircleHomeTest, ACommentLineWithoutANameLeavesItsPlaceEmpty) {
  answer("Moments/List", list({post("7", "3", {{"comment", base::Value::array({
      {{"id", "c1"}, {"uid", "9"}, {"content", "无名之评"}},
      {{"id", "c2"}, {"uid", "8"}, {"uname", "丙"}, {"re_uid", "9"}, {"content", "无名之答"}}})}})}));
  auto home = openHome();
  ASSERT_TRUE(home->queryTableViewByTag(0));
  EXPECT_TRUE(driver.hasText(": 无名之评"));
  EXPECT_TRUE(driver.hasText("丙回复: 无名之答"));
  EXPECT_FALSE(driver.findContainingText("null"));
}

// The feed's comment limit is read as a 32-bit number held at that range's ends: a limit past it
// (sent as a number or as text) shows every comment, never wraps to none or to a negative limit.
TEST_F(FriendCircleHomeTest, ACommentLimitPastThe32BitRangeShowsEveryComment) {
  const struct {
    base::Value limit;
    bool allShown;
  } cases[] = {
      {base::parseJson("4294967296"), true},   // 2^32, as 0 when wrapped
      {"4294967296", true},
      {base::parseJson("2147483648"), true},   // 2^31, negative when wrapped
      {base::parseJson("-4294967295"), true},  // a negative limit shows every comment
      {base::parseJson("1e20"), true},
      {0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit.dump());
    base::Value reply = list({post("7", "3", {{"comment", base::Value::array({
        {{"id", "c1"}, {"uid", "9"}, {"uname", "乙"}, {"content", "第一条评论"}},
        {{"id", "c2"}, {"uid", "8"}, {"uname", "丙"}, {"content", "第二条评论"}}})}})});
    reply["comment_num_init"] = c.limit;
    answer("Moments/List", reply);
    auto home = openHome();
    ASSERT_TRUE(home->queryTableViewByTag(0));
    EXPECT_EQ(driver.hasText("乙: 第一条评论"), c.allShown);
    EXPECT_EQ(driver.hasText("丙: 第二条评论"), c.allShown);
    EXPECT_EQ(driver.hasText("查看全部2条评论"), !c.allShown);
  }
}

TEST_F(FriendCircleHomeTest, CommentRoundTripAddsTheLineAndABlankCommentSendsNothing) {
  answer("Moments/List", list({post("7", "3")}));
  answer("Moments/Comment", {{"code", 200}, {"id", "555"}});
  auto home = openHome();
  auto feed = home->queryTableViewByTag(0);
  tapInPanel(*feed, 0, false);
  settle();
  ASSERT_TRUE(feed->inputTextView());

  sendThroughBar(*feed, "  ");
  settle();
  EXPECT_EQ(requestCount("Moments/Comment"), 0u);

  sendThroughBar(*feed, "写得好");
  settle();
  ASSERT_EQ(requestCount("Moments/Comment"), 1u);
  const auto request = server.requestsTo(api("Moments/Comment")).front();
  EXPECT_EQ(request.formValue("mid"), "7");
  EXPECT_EQ(request.formValue("content"), "写得好");
  EXPECT_TRUE(request.formValue("re_uid").empty());
  ASSERT_EQ(feed->dataArray()[0]->commentArray.size(), 1u);
  EXPECT_EQ(feed->dataArray()[0]->commentArray[0].commentId, "555");
  EXPECT_TRUE(driver.findContainingText("我: 写得好"));
  // The bar has gone, and its emoji keyboard and more panel with it: another category loads as usual.
  EXPECT_FALSE(feed->inputTextView());
  for (const auto& subview : feed->subviews()) {
    EXPECT_FALSE(std::dynamic_pointer_cast<VQExpressionView>(subview)) << "an emoji keyboard stayed in the feed";
    EXPECT_FALSE(std::dynamic_pointer_cast<VQMoreFunctionView>(subview)) << "a more panel stayed in the feed";
  }
  EXPECT_TRUE(driver.tap("A"));
  settle();
  ASSERT_TRUE(home->queryTableViewByTag(1));
  EXPECT_TRUE(home->queryTableViewByTag(1)->isRequestedWeb());
}

TEST_F(FriendCircleHomeTest, ACommentAnsweredAfterARefreshGoesToThePostByItsId) {
  answer("Moments/List", list({post("7", "3"), post("8", "3")}));
  hold("Moments/Comment", {{"code", 200}, {"id", "556"}});
  auto home = openHome();
  auto feed = home->queryTableViewByTag(0);
  tapInPanel(*feed, 1, false);  // post 8
  settle();
  sendThroughBar(*feed, "第二条");
  // Meanwhile the list comes back in another order.
  answer("Moments/List", list({post("9", "3"), post("8", "3"), post("7", "3")}));
  ASSERT_TRUE(driver.pullToRefresh(*feed->tableView()));
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return feed->dataArray().size() == 3; }));
  releaseHeld();
  settle();
  EXPECT_TRUE(feed->dataArray()[0]->commentArray.empty());
  ASSERT_EQ(feed->dataArray()[1]->commentArray.size(), 1u);
  EXPECT_EQ(feed->dataArray()[1]->mid, "8");
  EXPECT_TRUE(feed->dataArray()[2]->commentArray.empty());
}

TEST_F(FriendCircleHomeTest, PromptShowsItsCountAndGoesWhenTheMessagesWereSeen) {
  answer("Moments/CommentNoread", {{"code", 200}, {"num", "3"}, {"favicon", ""}});
  answer("Moments/List", list({}));
  auto home = openHome();
  auto feed = home->queryTableViewByTag(0);
  auto header = feed->headerView();
  ASSERT_TRUE(header);
  const double withPrompt = header->frame().height();
  EXPECT_TRUE(driver.hasText("3条新消息"));
  VQNotificationHelper::sharedInstance().postNotificationFriendCircleNewMessageCheckd();
  settle();
  EXPECT_DOUBLE_EQ(withPrompt - feed->headerView()->frame().height(), 40);
  EXPECT_FALSE(driver.hasText("3条新消息"));
}

// The timeline opened from the header avatar writes the avatar and cover it receives into the
// page's own user reference: the page's header shows them once it is built again.
TEST_F(FriendCircleHomeTest, TheHeaderShowsTheAvatarAndCoverTheTimelineOpenedFromItReceived) {
  const gfx::Color blue = gfx::Color::rgb255(0, 0, 220);
  const gfx::Color green = gfx::Color::rgb255(0, 200, 0);
  answer("Moments/List", list({}));
  auto home = openHome();
  auto feed = home->queryTableViewByTag(0);
  ASSERT_TRUE(feed && feed->headerView());
  auto header = feed->headerView();
  const auto shown = [&](const std::shared_ptr<ui::ImageView>& view, const gfx::Color& colour) {
    header->layoutIfNeeded();
    const auto shot = drawn::picture(*header);
    const gfx::Rect frame = view->frame();
    return drawn::count(*shot, {frame.midX() - 10, frame.midY() - 10, 20, 20}, drawn::near(colour, 30));
  };
  EXPECT_EQ(shown(header->roomImageViewBg(), blue), 0u);

  answer("Moments/UserList", {{"code", 200},
                              {"favicon", drawn::servePicture(server, "/me.png", green)},
                              {"cover", drawn::servePicture(server, "/cover.png", blue)},
                              {"data", base::Value::array()}});
  ASSERT_TRUE(driver.tap(header->avatarImageView()));
  settle();
  auto timeline = std::dynamic_pointer_cast<VQFriendCircleTimeLineViewController>(navigation->topViewController());
  ASSERT_TRUE(timeline);
  EXPECT_EQ(server.requestsTo(api("Moments/UserList")).front().formValue("user_id"), "me");
  navigation->popViewController(false);
  timeline.reset();
  settle();

  VQNotificationHelper::sharedInstance().postNotificationFriendCircleNewMessageCheckd();
  settle();
  header = feed->headerView();
  ASSERT_TRUE(header);
  EXPECT_GT(shown(header->roomImageViewBg(), blue), 1000u) << "the cover the timeline received";
  EXPECT_GT(shown(header->avatarImageView(), green), 1000u) << "the avatar the timeline received";
}

}  // namespace

// After each reply to a pull the feed shows the posts of that reply alone, in the server's order: a
// short page ends the list, a full one leaves more to load, a refused page empties the feed and says
// why, an empty one leaves only the header, without a placeholder.
TEST_F(FriendCircleHomeTest, AfterEachRefreshReplyTheFeedShowsThePostsOfThatReply) {
  answer("Moments/List", list({post("1", "3")}));
  auto home = openHome();
  auto feed = home->queryTableViewByTag(0);
  ASSERT_TRUE(feed);
  ui::TableView& table = *feed->tableView();
  // The authors of the cards on screen, top to bottom.
  const auto shownAuthors = [&] {
    std::vector<std::string> names;
    for (const ui::IndexPath& path : table.indexPathsForVisibleRows()) {
      if (path.row != 0) continue;
      auto shown = card(*feed, path.section);
      if (shown && testing::Driver::isVisible(*shown->nameLabel())) names.push_back(shown->nameLabel()->text());
    }
    return names;
  };
  ASSERT_EQ(shownAuthors(), std::vector<std::string>{"作者1"});
  std::vector<base::Value> full;
  std::vector<std::string> fullAuthors;
  for (int i = 0; i < 10; ++i) {
    full.push_back(post(std::to_string(50 - i), "3"));
    fullAuthors.push_back("作者" + std::to_string(50 - i));
  }
  struct Case {
    const char* name;
    base::Value reply;
    std::vector<std::string> authors;
    ui::RefreshState footer;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"a short page", list({post("9", "3"), post("8", "3")}), {"作者9", "作者8"}, ui::RefreshState::NoMoreData, ""},
      {"a full page", list(full), fullAuthors, ui::RefreshState::Idle, ""},
      {"a refused page", {{"code", 500}, {"msg", "忙"}}, {}, ui::RefreshState::Idle, "忙"},
      {"an empty page", list({}), {}, ui::RefreshState::Idle, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("Moments/List", c.reply);
    VQProgressHUD::dismiss();
    const size_t requests = requestCount("Moments/List");
    ASSERT_TRUE(driver.pullToRefresh(table));
    settle();
    ASSERT_EQ(requestCount("Moments/List"), requests + 1);
    EXPECT_EQ(table.numberOfSections(), c.authors.size());
    const auto shown = shownAuthors();
    ASSERT_EQ(shown.empty(), c.authors.empty());
    EXPECT_EQ(shown, std::vector<std::string>(c.authors.begin(), c.authors.begin() + std::min(shown.size(), c.authors.size())));
    EXPECT_FALSE(ui::RefreshHeader::installedIn(table)->isRefreshing());
    EXPECT_EQ(feed->refreshFooter()->state(), c.footer);
    EXPECT_EQ(error_overlay::drawn(), c.said.empty() ? std::string(error_overlay::kNoError) : c.said);
    EXPECT_FALSE(driver.hasText("非常抱歉，还没有添加相关内容！"));
    EXPECT_TRUE(feed->tableView()->tableHeaderView()) << "the header stays";
  }
}

TEST_F(FriendCircleHomeTest, AskingForTheFirstPageAgainWhileItLoadsSendsNothingMore) {
  answer("Moments/List", list({post("1", "3")}));
  auto home = openHome();
  hold("Moments/List", list({post("7", "5")}));
  ASSERT_TRUE(driver.tap("B"));
  ASSERT_TRUE(waitForRequests("Moments/List", 2));
  ASSERT_TRUE(testing::Driver::stopMoving());
  auto b = home->queryTableViewByTag(2);
  ASSERT_TRUE(b);
  // Back and forth while the category's first page is on its way, then asked directly too.
  ASSERT_TRUE(driver.tap("全部"));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.tap("B"));
  ASSERT_TRUE(testing::Driver::stopMoving());
  b->refresh();
  ASSERT_TRUE(testing::Driver::stopMoving());
  testing::Driver::pump();
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount("Moments/List"), 2u) << "the page under way stands";
  ASSERT_EQ(b->dataArray().size(), 1u);
  EXPECT_EQ(b->dataArray()[0]->mid, "7");
}

TEST_F(FriendCircleHomeTest, ClosingThePanelsAlsoClosesOneStillOpening) {
  // Whether the card's like-and-comment panel is drawn: its dark box in the card's picture.
  const auto panelPixels = [&](VQFriendCircleHomeTableView& feed, size_t section) -> size_t {
    auto shown = card(feed, section);
    if (!shown) return 0;
    const auto image = drawn::picture(*shown);
    return drawn::count(*image, shown->bounds(), drawn::near(gfx::Color::rgb255(76, 81, 84), 8));
  };
  // An open panel is a box of about a half screen by 34 points; a few pixels of that grey are elsewhere.
  const size_t kShown = 1000;
  struct Case {
    const char* name;
    std::function<void(VQFriendCircleHomeTableView&)> act;
    size_t openAfter;  // the section whose panel shows after, or none (SIZE_MAX)
  };
  const std::vector<Case> cases = {
      {"the next card's more button",
       [&](VQFriendCircleHomeTableView& feed) { ASSERT_TRUE(driver.tap(card(feed, 1)->moreButton())); }, 1},
      {"a drag of the feed", [&](VQFriendCircleHomeTableView& feed) { driver.drag(*feed.tableView(), 0, -3); },
       SIZE_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer("Moments/List", list({post("1", "3"), post("2", "3")}));
    auto home = openHome();
    auto feed = home->queryTableViewByTag(0);
    ASSERT_TRUE(feed && card(*feed, 0) && card(*feed, 1));
    ASSERT_LT(panelPixels(*feed, 0), kShown);
    ASSERT_TRUE(driver.tap(card(*feed, 0)->moreButton()));
    ASSERT_FALSE(card(*feed, 0)->isLikeAndCommentViewShown()) << "the panel is still opening";
    c.act(*feed);
    settle();
    for (size_t section : {0u, 1u}) {
      auto shown = card(*feed, section);
      if (section == c.openAfter) EXPECT_GT(panelPixels(*feed, section), kShown) << section;
      else EXPECT_LT(panelPixels(*feed, section), kShown) << section;
    }
    if (c.openAfter == SIZE_MAX) continue;
    // The panel left open counts as open: its more button closes it.
    ASSERT_TRUE(driver.tap(card(*feed, c.openAfter)->moreButton()));
    settle();
    EXPECT_LT(panelPixels(*feed, c.openAfter), kShown);
  }
}

// Under a post without tags the tag row is a hairline: its pointer must not cover the top of the
// first comment (王芳 read 土芳). Where the pointer stands, the comment's first line shows its ink in
// the feed as it does drawn alone.
TEST_F(FriendCircleHomeTest, TheTagRowsPointerLeavesTheFirstCommentWhole) {
  base::Value comments = base::Value::array(
      {{{"id", "c1"}, {"uid", "9"}, {"uname", "王芳"}, {"re_uid", ""}, {"re_uname", ""}, {"content", "辛苦了"}}});
  answer("Moments/List", list({post("1", "3", {{"comment", comments}})}));
  auto home = openHome();
  auto& table = *home->queryTableViewByTag(0)->tableView();
  const ui::IndexPath tags = ui::IndexPath::forRow(1, 0), firstComment = ui::IndexPath::forRow(3, 0);
  ASSERT_LT(table.rectForRowAtIndexPath(tags).height(), 0.01) << "the tag row is a hairline";
  auto tagRow = std::dynamic_pointer_cast<VQFriendCircleHomePostTagCell>(table.cellForRowAtIndexPath(tags));
  auto row = table.cellForRowAtIndexPath(firstComment);
  ASSERT_TRUE(tagRow && row);
  const gfx::Rect pointer = tagRow->likeAndCommentTriangleBgView()->frame();
  // The band of the comment row's top six points under the pointer, in the row's own points.
  const gfx::Rect band{pointer.minX(), 0, pointer.width(), 6};
  const size_t alone = drawn::count(*drawn::picture(*row), band, drawn::dark);
  ASSERT_GT(alone, 0u) << "the comment's first line reaches into the band";
  gfx::Rect inFeed = band;
  inFeed.origin.y = table.rectForRowAtIndexPath(firstComment).minY() - table.bounds().y();
  EXPECT_GE(drawn::count(*drawn::picture(table), inFeed, drawn::dark) * 2, alone)
      << "something is drawn over the first comment";
}

// Under a post without tags, with likes, the pointer above the like box stands on the card's bottom
// margin, drawn over the card.
TEST_F(FriendCircleHomeTest, APostWithoutTagsShowsThePointerAboveItsLikeBox) {
  base::Value likes = base::Value::array({{{"uid", "9"}, {"uname", "王芳"}}});
  answer("Moments/List", list({post("1", "3", {{"zan", likes}}), post("2", "3", {{"zan", likes}})}));
  auto home = openHome();
  auto& table = *home->queryTableViewByTag(0)->tableView();
  for (size_t section = 0; section < 2; ++section) {
    SCOPED_TRACE("post " + std::to_string(section + 1));
    const ui::IndexPath tags = ui::IndexPath::forRow(1, section);
    ASSERT_LT(table.rectForRowAtIndexPath(tags).height(), 0.01) << "the tag row is a hairline";
    auto tagRow = std::dynamic_pointer_cast<VQFriendCircleHomePostTagCell>(table.cellForRowAtIndexPath(tags));
    ASSERT_TRUE(tagRow);
    ASSERT_FALSE(tagRow->likeAndCommentTriangleBgView()->isHidden());
    gfx::Rect pointer = tagRow->likeAndCommentTriangleBgView()->frame();
    ASSERT_DOUBLE_EQ(pointer.height(), 5);
    pointer.origin.y += table.rectForRowAtIndexPath(tags).minY() - table.bounds().y();
    const size_t drawnPointer =
        drawn::count(*drawn::picture(table), pointer, drawn::near(gfx::Color::rgb255(243, 243, 245), 4));
    // A triangle fills half its box: 25 square points, 100 pixels.
    EXPECT_GE(drawnPointer, 40u) << "the pointer shows";
  }
}

namespace {

TEST_F(FriendCircleHomeTest, ThePlaceStandsFivePointsBelowThePicturesAndAboveTheTime) {
  answer("Moments/List", list({post("7", "3", {{"location", "测试市-书屋"},
                                               {"img", base::Value::array({{{"img", "t"}, {"sets", "s"},
                                                                            {"width", "0"}, {"height", "0"}}})}})}));
  auto home = openHome();
  auto feed = home->queryTableViewByTag(0);
  auto shown = card(*feed, 0);
  ASSERT_TRUE(shown);
  shown->layoutIfNeeded();
  const gfx::Rect pictures = shown->imagesView()->frame();
  const gfx::Rect place = shown->locationLabel()->frame();
  ASSERT_GT(pictures.height(), 0);
  EXPECT_DOUBLE_EQ(place.minY(), pictures.maxY() + 5);
  EXPECT_LE(place.maxY(), shown->timeLabel()->frame().minY());
  EXPECT_LE(shown->timeLabel()->frame().maxY(), feed->dataArray()[0]->postInfoHeight);

  // What is drawn: nothing of the place's text in the five points under the pictures.
  const auto image = drawn::picture(*shown);
  const gfx::Rect gap{place.minX(), pictures.maxY(), place.width(), 5};
  EXPECT_EQ(drawn::count(*image, gap, drawn::near(shown->locationLabel()->textColor(), 40)), 0u);
  EXPECT_GT(drawn::count(*image, place, drawn::near(shown->locationLabel()->textColor(), 40)), 0u);
}

}  // namespace

namespace {

using testing_support::Hostility;

// A post of another member with one comment by 乙, which a reply answers.
base::Value commentedPost() {
  return post("7", "3", {{"comment", base::Value::array({{{"id", "c1"}, {"uid", "9"}, {"uname", "乙"},
                                                          {"content", "第一条评论"}}})}});
}

class FeedCommentTest : public FriendCircleHomeTest {
 protected:
  void openFeed() {
    answer("Moments/List", list({commentedPost()}));
    home = openHome();
    feed = home->queryTableViewByTag(0);
    ASSERT_TRUE(feed);
  }
  // A tap on 乙's comment opens the bar for a reply to 乙.
  void tapTheComment() {
    ASSERT_TRUE(driver.tap(driver.findContainingText("第一条评论")));
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_TRUE(feed->inputTextView());
  }
  void typeAndSend(const std::string& text) {
    ASSERT_TRUE(driver.typeText(text));
    ASSERT_TRUE(driver.pressReturn());
  }
  std::vector<std::string> commentTexts() const {
    std::vector<std::string> texts;
    for (const auto& c : feed->dataArray()[0]->commentArray) texts.push_back(c.content.value_or(""));
    return texts;
  }

  std::shared_ptr<VQFriendCircleHomeViewController> home;
  std::shared_ptr<VQFriendCircleHomeTableView> feed;
};

TEST_F(FeedCommentTest, AFailedCommentComesBackWithItsTargetWhenTheBarOpensAgain) {
  struct Case {
    const char* name;
    std::function<void(testing_support::TestServer&)> fail;
    std::string shown = "";  // the start of the overlay's text, when the case names it
    bool markAlone = false;  // the error mark without a text
  };
  const std::string path = api("Moments/Comment");
  const std::vector<Case> cases = {
      {"refused", [&](auto& s) { s.reply(path, Reply::json({{"code", 403}, {"msg", "不能评论"}})); }, "不能评论"},
      {"refused without a text", [&](auto& s) { s.reply(path, Reply::json({{"code", 403}})); }, "", true},
      {"a list", [&](auto& s) { s.reply(path, Reply::json(base::Value::array({1, 2}))); }, "获取的数据不太正确"},
      {"no code", [&](auto& s) { s.reply(path, Reply::json({{"id", "c9"}})); }, "", true},
      {"no code, with a text", [&](auto& s) { s.reply(path, Reply::json({{"id", "c9"}, {"msg", "内容含敏感词"}})); },
       "内容含敏感词"},
      {"server error", [&](auto& s) { s.reply(path, Reply::text("down", "text/plain", 500)); }},
      {"cut mid-body", [&](auto& s) {
         s.reply(path, Reply::json({{"code", 200}, {"id", "c9"}}));
         s.setHostile(path, Hostility::TruncatedBody);
       }},
      {"invalid JSON", [&](auto& s) {
         s.reply(path, Reply::json({{"code", 200}, {"id", "c9"}}));
         s.setHostile(path, Hostility::InvalidJson);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openFeed();
    c.fail(server);
    tapTheComment();
    VQProgressHUD::dismiss();
    typeAndSend("说得对");
    ASSERT_TRUE(testing::Driver::waitUntil([] { return VQProgressHUD::isVisible(); })) << "the failure is shown";
    if (c.markAlone) {
      EXPECT_EQ(error_overlay::drawn(), error_overlay::kMarkAlone);
    } else {
      EXPECT_NE(VQProgressHUD::currentStatus(), "");
      EXPECT_TRUE(VQProgressHUD::currentStatus().starts_with(c.shown)) << VQProgressHUD::currentStatus();
    }
    settle();
    EXPECT_EQ(commentTexts(), (std::vector<std::string>{"第一条评论"}));
    EXPECT_FALSE(feed->inputTextView());
    VQProgressHUD::dismiss();

    // The bar opens again on the post: the text and the member answered are back.
    server.setHostile(path, std::nullopt);
    server.reply(path, Reply::json({{"code", 200}, {"id", "c2"}}));
    tapTheComment();
    EXPECT_EQ(feed->inputTextView()->myTextView()->text(), "说得对");
    EXPECT_EQ(feed->inputTextView()->myTextView()->placeholder(), "回复乙:");
    ASSERT_TRUE(driver.pressReturn());
    settle();
    EXPECT_EQ(server.requestsTo(path).back().formValue("re_uid"), "9");
    EXPECT_EQ(server.requestsTo(path).back().formValue("content"), "说得对");
    EXPECT_EQ(commentTexts(), (std::vector<std::string>{"第一条评论", "说得对"}));

    // Sent, it is not given back again.
    tapTheComment();
    EXPECT_EQ(feed->inputTextView()->myTextView()->text(), "");
  }
}

TEST_F(FeedCommentTest, AFailedReplyComesBackOnlyForTheMemberItWasWrittenTo) {
  base::Value twoComments = post("7", "3", {{"comment", base::Value::array({
      {{"id", "c1"}, {"uid", "9"}, {"uname", "乙"}, {"content", "第一条评论"}},
      {{"id", "c2"}, {"uid", "8"}, {"uname", "丙"}, {"content", "第二条评论"}}})}});
  answer("Moments/List", list({twoComments}));
  home = openHome();
  feed = home->queryTableViewByTag(0);
  ASSERT_TRUE(feed);
  const std::string path = api("Moments/Comment");
  server.reply(path, Reply::json({{"code", 403}, {"msg", "不能评论"}}));
  tapTheComment();
  typeAndSend("说得对");
  settle();
  VQProgressHUD::dismiss();

  // Another member's comment: that member's reply starts, empty, and goes to that member.
  server.reply(path, Reply::json({{"code", 200}, {"id", "c3"}}));
  ASSERT_TRUE(driver.tap(driver.findContainingText("第二条评论")));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(feed->inputTextView());
  EXPECT_EQ(feed->inputTextView()->myTextView()->text(), "");
  EXPECT_EQ(feed->inputTextView()->myTextView()->placeholder(), "回复丙:");
  typeAndSend("同意");
  settle();
  EXPECT_EQ(server.requestsTo(path).back().formValue("re_uid"), "8");
  EXPECT_EQ(server.requestsTo(path).back().formValue("content"), "同意");

  // The card's comment button: a comment on the post, empty too.
  tapInPanel(*feed, 0, false);
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(feed->inputTextView());
  EXPECT_EQ(feed->inputTextView()->myTextView()->text(), "");
  EXPECT_EQ(feed->inputTextView()->myTextView()->placeholder(), "回复");
  feed->cleanInputViewAndFunctionView();
  settle();

  // The reply to 乙 still waits for 乙.
  tapTheComment();
  EXPECT_EQ(feed->inputTextView()->myTextView()->text(), "说得对");
  EXPECT_EQ(feed->inputTextView()->myTextView()->placeholder(), "回复乙:");
  ASSERT_TRUE(driver.pressReturn());
  settle();
  EXPECT_EQ(server.requestsTo(path).back().formValue("re_uid"), "9");
  EXPECT_EQ(server.requestsTo(path).back().formValue("content"), "说得对");
}

TEST_F(FeedCommentTest, ACommentWhosePostLeftTheListMeanwhileStillGoesToThatPost) {
  openFeed();
  hold("Moments/Comment", {{"code", 500}, {"msg", "稍后再试"}});
  tapTheComment();
  // The list is read again while the bar is open, without the post.
  answer("Moments/List", list({post("8", "3")}));
  feed->refresh();
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return feed->dataArray().size() == 1 && *feed->dataArray()[0]->mid == "8"; }));
  ASSERT_TRUE(feed->inputTextView());
  typeAndSend("还在吗");
  ASSERT_TRUE(waitForRequests("Moments/Comment", 1));
  const auto sent = server.requestsTo(api("Moments/Comment"));
  EXPECT_EQ(sent.back().formValue("mid"), "7");
  EXPECT_EQ(sent.back().formValue("re_uid"), "9");
  EXPECT_EQ(sent.back().formValue("content"), "还在吗");
  releaseHeld();
  settle();
  EXPECT_EQ(VQProgressHUD::currentStatus(), "稍后再试");

  // Refused, it is kept: the post back in the list gives it back to its member.
  VQProgressHUD::dismiss();
  answer("Moments/List", list({commentedPost()}));
  feed->refresh();
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return *feed->dataArray()[0]->mid == "7"; }));
  settle();
  tapTheComment();
  EXPECT_EQ(feed->inputTextView()->myTextView()->text(), "还在吗");
}

TEST_F(FeedCommentTest, APostThatCameWithoutAnIdStillSendsItsCommentAndItsLike) {
  // Two posts without an id: a failed comment comes back to the one it was written on only.
  base::Value first = post("", "3");
  first.erase("mid");
  base::Value second = post("", "3");
  second.erase("mid");
  second["content"] = "另一条";
  answer("Moments/List", list({first, second}));
  home = openHome();
  feed = home->queryTableViewByTag(0);
  ASSERT_TRUE(feed);
  ASSERT_EQ(feed->dataArray().size(), 2u);
  answer("Moments/Comment", {{"code", 404}, {"msg", "动态不存在"}});
  answer("Moments/Praise", {{"code", 404}, {"msg", "无法点赞"}});

  tapInPanel(*feed, 0, false);
  ASSERT_TRUE(testing::Driver::stopMoving());
  typeAndSend("说得对");
  settle();
  ASSERT_EQ(requestCount("Moments/Comment"), 1u);
  const auto sent = server.requestsTo(api("Moments/Comment")).back();
  EXPECT_EQ(sent.formValue("content"), "说得对");
  EXPECT_EQ(sent.formValue("mid"), "");
  EXPECT_EQ(VQProgressHUD::currentStatus(), "动态不存在");
  VQProgressHUD::dismiss();

  tapInPanel(*feed, 1, false);
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(feed->inputTextView());
  EXPECT_EQ(feed->inputTextView()->myTextView()->text(), "");
  feed->cleanInputViewAndFunctionView();
  settle();
  tapInPanel(*feed, 0, false);
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(feed->inputTextView());
  EXPECT_EQ(feed->inputTextView()->myTextView()->text(), "说得对");
  feed->cleanInputViewAndFunctionView();
  settle();

  tapInPanel(*feed, 0, true);
  settle();
  ASSERT_EQ(requestCount("Moments/Praise"), 1u);
  EXPECT_EQ(server.requestsTo(api("Moments/Praise")).back().formValue("type"), "1");
  EXPECT_EQ(VQProgressHUD::currentStatus(), "无法点赞");
  EXPECT_FALSE(feed->dataArray()[0]->isLiked);
}

TEST_F(FeedCommentTest, ASecondCommentWhileTheFirstIsOutFollowsItAndTheAnsweredCommentStaysInSight) {
  openFeed();
  int answered = 0;
  server.on(api("Moments/Comment"), [&answered](const testing_support::RecordedRequest& r) {
    auto reply = Reply::json({{"code", 200}, {"id", "n" + std::to_string(++answered)}});
    if (r.formValue("content") == "第一句") reply.delaySeconds = 0.5;
    return reply;
  });
  tapTheComment();
  // The comment answered stands above the bar, not behind it.
  ASSERT_TRUE(testing::Driver::stopMoving());
  auto row = feed->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(3, 0));
  ASSERT_TRUE(row);
  const gfx::Rect inFeed = row->convertRect(row->bounds(), feed.get());
  EXPECT_LE(inFeed.maxY(), feed->inputTextView()->frame().minY() + 0.5);
  EXPECT_GE(inFeed.minY(), 0);

  typeAndSend("第一句");
  ASSERT_TRUE(waitForRequests("Moments/Comment", 1));
  ASSERT_TRUE(testing::Driver::stopMoving());
  tapTheComment();
  typeAndSend("第二句");
  settle();
  const auto sent = server.requestsTo(api("Moments/Comment"));
  ASSERT_EQ(sent.size(), 2u) << "nothing typed is dropped";
  EXPECT_EQ(sent[0].formValue("content"), "第一句");
  EXPECT_EQ(sent[1].formValue("content"), "第二句");
  EXPECT_EQ(commentTexts(), (std::vector<std::string>{"第一条评论", "第一句", "第二句"}));
}

}  // namespace

// A drag of the pager let go exactly on a page, so that nothing is left to decelerate, still selects
// that page's tag and loads the page.
TEST_F(FriendCircleHomeTest, APagerDragLetGoExactlyOnAPageSelectsItsTagAndLoadsIt) {
  answer("Moments/List", list({post("1", "3")}));
  auto home = openHome();
  ASSERT_EQ(requestCount("Moments/List"), 1u);
  auto& pager = *home->homeScrollView();
  const double width = pager.bounds().width();
  ASSERT_GT(width, 0);
  answer("Moments/List", list({post("9", "5")}));
  driver.drag(pager, -2 * width, 0);  // no velocity: let go where it stands
  settle();
  EXPECT_FALSE(pager.isDecelerating());
  EXPECT_EQ(pager.contentOffset().x, 2 * width);
  EXPECT_EQ(home->tagBar()->selectedIndex, 2);
  ASSERT_TRUE(home->queryTableViewByTag(2));
  ASSERT_EQ(requestCount("Moments/List"), 2u);
  EXPECT_EQ(server.requestsTo(api("Moments/List")).back().formValue("type"), "5");
  EXPECT_TRUE(driver.hasText("内容9"));
}

// A comment that came without its author's name is answered under "回复:", never "回复(null):".
TEST_F(FeedCommentTest, ReplyingToACommentWithoutANameHintsReplyAlone) {
  answer("Moments/List", list({post("7", "3", {{"comment", base::Value::array({
      {{"id", "c1"}, {"uid", "9"}, {"content", "无名之评"}}})}})}));
  home = openHome();
  feed = home->queryTableViewByTag(0);
  ASSERT_TRUE(feed);
  ASSERT_TRUE(driver.tap(driver.findContainingText("无名之评")));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(feed->inputTextView());
  EXPECT_EQ(feed->inputTextView()->myTextView()->placeholder(), "回复:");
  EXPECT_FALSE(driver.findContainingText("null"));
  answer("Moments/Comment", {{"code", 200}, {"id", "c2"}});
  typeAndSend("答复");
  settle();
  EXPECT_EQ(server.requestsTo(api("Moments/Comment")).back().formValue("re_uid"), "9");
}

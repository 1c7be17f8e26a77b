// A solution's page, its rows, and the full comment and like lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQActivityIndicatorView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleSolutionAllCommentsViewController.h"
#include "features/interaction/VQFriendCircleSolutionAllLikesViewController.h"
#include "features/interaction/VQFriendCircleSolutionCells.h"
#include "features/interaction/VQFriendCircleSolutionDetailViewController.h"
#include "input/InputRegistration.h"
#include "input/VQInputTextView.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MarqueeLabel.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ErrorOverlay.h"
#include "tests/support/SendAnswers.h"
#include "tests/support/ScreenHarness.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Page = VQFriendCircleSolutionDetailViewController;
using Comments = VQFriendCircleSolutionAllCommentsViewController;
using Likes = VQFriendCircleSolutionAllLikesViewController;
using testing_support::RecordedRequest;
using testing_support::Reply;

// Builds one comment record as the comment endpoints return it. The reply fields are always empty,
// so no built comment counts as a reply. An empty content becomes "评论" plus the id, so
// comment("c3", …) reads "评论c3", which is the row text that the full-list tests look for.
base::Value comment(const std::string& id, const std::string& uid, const std::string& name,
                    const std::string& content = "") {
  return {{"id", id}, {"uid", uid}, {"uname", name}, {"re_uid", ""}, {"re_uname", ""},
          {"content", content.empty() ? "评论" + id : content}, {"time", "2026-01-05 08:00"}};
}

// Returns count comments numbered from `from`, all by u2 "李强". For example, comments(1, 10) gives
// ids c1…c10, and the tenth id, c10, is the cursor the page is expected to keep.
base::Value comments(int from, int count) {
  base::Value data = base::Value::array();
  for (int i = from; i < from + count; ++i) data.push_back(comment("c" + std::to_string(i), "u2", "李强"));
  return data;
}

// Checks only whether the key is in the form, whatever its value. This lets a test tell a request
// with no re_uid field at all from one that sends an empty re_uid.
bool hasField(const RecordedRequest& r, const std::string& key) {
  return std::any_of(r.form.begin(), r.form.end(), [&](const auto& pair) { return pair.first == key; });
}

class SolutionPageTest : public ScreenHarness {
 protected:
  // Every test starts signed in as "me", so comments whose uid is "me" count as the viewer's own.
  // The solution info gives 3 likes, 12 comments and is_praise 0. Later expectations such as "4"
  // after a like and "13" after a comment count up from these values.
  void SetUp() override {
    signIn("me");
    registerInput();
    registerInteractionModule();
    answer("moments/getSolutionInfo",
           {{"code", 200},
            {"data", base::Value::array({{{"content", "先核定基数"}, {"time", "昨天"}, {"img", base::Value::array()}}})},
            {"author", {{"uid", "u1"}, {"name", "王芳"}, {"unit", "第二党支部"}, {"praises", "3"}, {"comments", "12"}}},
            {"is_praise", 0}});
  }
  // Comments answered by cursor: the first page, then what follows it.
  void answerComments(base::Value first, base::Value next = base::Value::array()) {
    // The reply is chosen by the request's last_id: "0" gets the first page and any other cursor
    // gets `next`. Because `next` defaults to an empty array, a second fetch ends the list unless
    // a test supplies more.
    server.on(api("moments/getMoreComments"), [first, next](const RecordedRequest& r) {
      return Reply::json({{"code", 200}, {"data", r.formValue("last_id") == "0" ? first : next}});
    });
  }
  std::shared_ptr<Page> openPage() {
    // The sid is set in the setup callback, before the page loads. That is why every request the
    // page makes is expected to carry sid "9".
    return open<Page>(Page::kStoryboard, Page::kIdentifier, [](Page& p) { p.sid = "9"; });
  }
  std::shared_ptr<ui::TableViewCell> commentRow(const std::shared_ptr<ui::TableView>& table, size_t section, size_t row) {
    // The scroll and the settle come before the lookup, so the cell that is returned, and then
    // tapped, belongs to a row that has been laid out on screen.
    table->scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::Middle, false);
    settle();
    return table->cellForRowAtIndexPath({section, row});
  }
};

// The first fetch asks with last_id "0" and size "10". The id of the tenth comment, c10, becomes
// the cursor for the next fetch.
TEST_F(SolutionPageTest, CommentsPageByTheTenthIdAndEndOnAShortPage) {
  answerComments(comments(1, 10));
  auto page = openPage();
  const auto first = server.requestsTo(api("moments/getMoreComments")).front();
  EXPECT_EQ(first.formValue("sid"), "9");
  EXPECT_EQ(first.formValue("last_id"), "0");
  EXPECT_EQ(first.formValue("size"), "10");
  EXPECT_EQ(page->listArray().size(), 1u);
  EXPECT_EQ(page->commentsArray().size(), 10u);
  EXPECT_EQ(page->lastID(), "c10");
  // Ten comments fill the requested size, so the footer stays open. The second page, which is
  // empty by default, is what ends the list.
  EXPECT_NE(page->footer()->state(), ui::RefreshState::NoMoreData) << "a full page may have more";
  EXPECT_FALSE(page->tableHeaderView()->isHidden());
  EXPECT_EQ(page->tableHeaderView()->likesLabel->text(), "3");
  EXPECT_EQ(page->tableHeaderView()->unitLabel->text(), "第二党支部");

  // Scrolling to the footer triggers the second fetch with cursor c10. It returns nothing, so the
  // footer ends while the cursor and the ten rows stay unchanged.
  ASSERT_TRUE(driver.scrollToFooter(*page->tableView()));
  settle();
  EXPECT_EQ(server.requestsTo(api("moments/getMoreComments")).back().formValue("last_id"), "c10");
  EXPECT_EQ(page->footer()->state(), ui::RefreshState::NoMoreData);
  EXPECT_EQ(page->lastID(), "c10");
  EXPECT_EQ(page->commentsArray().size(), 10u);
}

// A unit longer than its room scrolls in both headers, on the clock, after a rest at its start, 25
// points a second; the usual short one stays still.
TEST_F(SolutionPageTest, TheAuthorsUnitScrollsWhenLongerThanItsRoom) {
  // The setup's short unit is checked first, on its own page, before the long unit is answered for
  // the page opened next.
  answerComments(base::Value::array());
  EXPECT_FALSE(openPage()->tableHeaderView()->unitLabel->scrolls());

  answer("moments/getSolutionInfo",
         {{"code", 200},
          {"data", base::Value::array()},
          {"author", {{"uid", "u1"}, {"name", "王芳"}, {"unit", "中共演示市第一人民医院内科第二党支部委员会"}, {"praises", "3"}, {"comments", "12"}}},
          {"is_praise", 0}});
  auto page = openPage();
  // At offset 30 the full header is hidden and the compact header is shown, as the scrolling test
  // below confirms. So the loop checks the label in each header in turn.
  for (const double offset : {0.0, 30.0}) {  // the full header, then the compact one
    SCOPED_TRACE(offset);
    page->tableView()->setContentOffset({0, offset});
    settle();
    const std::shared_ptr<ui::View> header =
        offset > 0 ? page->simpleHeaderView() : std::shared_ptr<ui::View>(page->tableHeaderView());
    // The marquee label is found by being inside the header that is currently shown, not through a
    // property, so both headers are checked the same way.
    auto unit = driver.findOf<ui::MarqueeLabel>([&](const ui::MarqueeLabel& l) { return l.isDescendantOf(header.get()); });
    ASSERT_TRUE(unit);
    EXPECT_TRUE(unit->scrolls());
    const gfx::Rect area = unit->convertRect(unit->bounds(), header.get());
    // Renders the header at scale 1 and keeps only the pixels inside the label's rectangle. Two
    // captures are then equal exactly when the drawn text has not moved.
    auto pictureOfTheUnit = [&] {
      auto shot = ui::Renderer::render(*header, 1);
      std::vector<gfx::Pixel> pixels;
      for (int y = int(area.y()); y < int(area.maxY()); ++y) {
        for (int x = int(area.x()); x < int(area.maxX()); ++x) pixels.push_back(shot->pixelAt(x, y));
      }
      return pixels;
    };
    // Restarting the label resets its clock, so the rest and the scroll are timed from this
    // moment.
    unit->restartLabel();
    const auto atRest = pictureOfTheUnit();
    testing::Driver::advance(0.5);
    EXPECT_EQ(pictureOfTheUnit(), atRest) << "resting at the start";
    // Time elapsed so far is 0.5 + 2 = 2.5 seconds. An offset of 37.5 points at 25 points a second
    // is 1.5 seconds of motion, so the rest at the start takes the other second.
    testing::Driver::advance(2);
    EXPECT_NE(pictureOfTheUnit(), atRest) << "scrolled";
    EXPECT_NEAR(unit->scrollOffset(), 37.5, 1e-6);
  }
}

TEST_F(SolutionPageTest, ASolutionWithoutCommentsHasNoCommentHeaderAndNoMoreToLoad) {
  answerComments(base::Value::array());
  auto page = openPage();
  // With no comments, section 1 gets a zero-height header. The empty first page also ends the
  // footer at once.
  EXPECT_EQ(page->heightForHeaderInSection(*page->tableView(), 1), 0);
  EXPECT_EQ(page->footer()->state(), ui::RefreshState::NoMoreData);
}

TEST_F(SolutionPageTest, ALikeCountsOnceAndCannotBeTakenBack) {
  answerComments(base::Value::array());
  auto page = openPage();
  answer("moments/PraiseSolution", {{"code", 200}, {"msg", "点赞成功"}});
  auto like = page->inputTextView()->otherButton();
  ASSERT_TRUE(like);
  // Two taps land before the answer, but only one request may go out. The second tap must be
  // ignored while the first is in flight.
  ASSERT_TRUE(driver.tap(like));
  ASSERT_TRUE(driver.tap(like)) << "a second tap before the answer";
  settle();
  EXPECT_EQ(requestCount("moments/PraiseSolution"), 1u);
  EXPECT_TRUE(page->isPraise());
  // The count goes from the setup's 3 to 4 in both the table header and the page's own likes
  // label, and the button shows the pressed picture.
  EXPECT_EQ(page->tableHeaderView()->likesLabel->text(), "4");
  EXPECT_EQ(page->likesLabel()->text(), "4");
  EXPECT_EQ(driver.pictureOf(*like), "press_like");
  // A tap on an already-pressed like sends nothing, so the request count stays at 1.
  ASSERT_TRUE(driver.tap(like));
  settle();
  EXPECT_EQ(requestCount("moments/PraiseSolution"), 1u) << "a like is not taken back here";

  // The author reports the largest signed 64-bit value as its like count. After a like the label
  // must read one more than that value, neither wrapped to a negative number nor reduced.
  answer("moments/getSolutionInfo", {{"code", 200}, {"data", base::Value::array()},
                                     {"author", {{"praises", "9223372036854775807"}}}, {"is_praise", 0}});
  auto lying = openPage();
  ASSERT_TRUE(driver.tap(lying->inputTextView()->otherButton()));
  settle();
  EXPECT_EQ(lying->tableHeaderView()->likesLabel->text(), "9223372036854775808") << "a count never wraps nor falls";
}

// The like is taken only when its answer's "code" reads wholly as 200 (send_answers), as every send
// and toggle reads it; any other answer changes nothing and says why, and the like can be tried again.
TEST_F(SolutionPageTest, ALikeIsTakenOnlyWhenItsCodeReadsWhollyAs200) {
  answerComments(base::Value::array());
  // Each entry in send_answers gives a reply, whether the like should be taken, and the overlay
  // that should be drawn. One fresh page is opened per entry, so a result never carries over to
  // the next.
  for (const auto& a : send_answers::all()) {
    SCOPED_TRACE(a.name);
    server.reply(api("moments/PraiseSolution"), a.reply);
    auto page = openPage();
    auto like = page->inputTextView()->otherButton();
    ASSERT_TRUE(like);
    // Any HUD left from the previous entry is dismissed first, so the wait below only succeeds on
    // a HUD raised by this tap.
    VQProgressHUD::dismiss();
    const size_t asked = requestCount("moments/PraiseSolution");
    ASSERT_TRUE(driver.tap(like));
    // The count is taken before the tap, so this waits for exactly one new like request no matter
    // how many earlier entries sent.
    ASSERT_TRUE(waitForRequests("moments/PraiseSolution", asked + 1));
    EXPECT_EQ(server.requestsTo(api("moments/PraiseSolution")).back().formValue("sid"), "9");
    // A refused like shows a HUD, and the test waits for it. A taken like has nothing to wait for,
    // so a settle is enough.
    if (!a.taken) ASSERT_TRUE(testing::Driver::waitUntil([] { return VQProgressHUD::isVisible(); }));
    else settle();
    EXPECT_EQ(error_overlay::drawn(), a.shown);
    settle();
    // When the like is not taken, the state, both labels and the button picture all stay at their
    // starting values, so the like can be tried again.
    EXPECT_EQ(page->isPraise(), a.taken);
    EXPECT_EQ(page->tableHeaderView()->likesLabel->text(), a.taken ? "4" : "3");
    EXPECT_EQ(page->likesLabel()->text(), a.taken ? "4" : "3");
    EXPECT_EQ(driver.pictureOf(*like), a.taken ? "press_like" : "unpress_like");
  }
}

TEST_F(SolutionPageTest, AReplyCarriesTheCommentersIdAndAPlainCommentNone) {
  // Comment c1 is the viewer's own (uid "me") and c2 is by u2. This lets one table cover both
  // tapping one's own comment and tapping someone else's.
  answerComments(base::Value::array({comment("c1", "me", "我", "我自己的话"), comment("c2", "u2", "李强", "他的话")}));
  server.on(api("moments/commentSolution"), [](const RecordedRequest& r) {
    // The stub echoes the sent content into a new comment and copies re_uid back. The page's added
    // row therefore reflects exactly what was sent.
    base::Value data = comment("n" + r.formValue("content"), "me", "我", r.formValue("content"));
    data["re_uid"] = r.formValue("re_uid");
    return Reply::json({{"code", 200}, {"data", data}});
  });
  auto page = openPage();
  auto bar = page->inputTextView();
  ASSERT_TRUE(bar);
  auto textView = bar->myTextView();

  // Tapping one's own comment keeps the plain "评论" hint and does not focus the text view, so no
  // reply target is set.
  ASSERT_TRUE(driver.tap(commentRow(page->tableView(), 1, 0)));
  settle();
  EXPECT_EQ(textView->placeholder(), "评论") << "one's own comment is no reply target";
  EXPECT_FALSE(textView->isFirstResponder());

  // Tapping someone else's comment sets the "回复李强:" hint and focuses the text view, so typing goes
  // straight into the reply.
  ASSERT_TRUE(driver.tap(commentRow(page->tableView(), 1, 1)));
  settle();
  EXPECT_EQ(textView->placeholder(), "回复李强:");
  ASSERT_TRUE(textView->isFirstResponder());
  ASSERT_TRUE(driver.typeText("好的"));
  ASSERT_TRUE(driver.pressReturn());
  driver.advance(0.2);
  settle();
  // The reply's request carries the tapped comment's uid, u2. On success the list grows from 2 to
  // 3 and the header count goes from 12 to 13.
  const auto reply = server.requestsTo(api("moments/commentSolution")).back();
  EXPECT_EQ(reply.formValue("re_uid"), "u2");
  EXPECT_EQ(reply.formValue("content"), "好的");
  EXPECT_EQ(page->commentsArray().size(), 3u);
  EXPECT_EQ(page->tableHeaderView()->commentsLabel->text(), "13");
  EXPECT_EQ(textView->placeholder(), "评论") << "the target is gone once sent";

  // The bar is reopened without tapping a row. After the last send cleared the target, this
  // comment has no reply target.
  bar->makeKeyboardStatus(true);
  ASSERT_TRUE(driver.typeText("再说一句"));
  ASSERT_TRUE(driver.pressReturn());
  settle();
  // A plain comment must leave re_uid out of the form entirely, not send it empty, which is why
  // hasField is used instead of formValue.
  EXPECT_FALSE(hasField(server.requestsTo(api("moments/commentSolution")).back(), "re_uid"));
  EXPECT_EQ(page->tableHeaderView()->commentsLabel->text(), "14");
}

// Whatever way a comment fails (the server refuses it, the reply is broken or unreadable, or it is a
// 200 that is none), the bar gets its text and its reply target back, nothing is added and only a
// real 200 says "发送成功"; the retry answers the same member.
TEST_F(SolutionPageTest, AFailedCommentComesBackWithItsTargetAndAddsNothing) {
  using testing_support::Hostility;
  // One comment by u2 is the target for every case, so each failure can be checked for restoring
  // the "回复李强:" hint.
  answerComments(base::Value::array({comment("c2", "u2", "李强", "他的话")}));
  const std::string path = api("moments/commentSolution");
  const std::string unreadable = "获取的数据不太正确\n(C3840)";
  const base::Value kept = {{"code", 200}, {"data", comment("n1", "me", "我", "好的")}};
  struct Case {
    const char* name;
    Reply reply;
    std::optional<Hostility> hostility;
    // An empty `shown` accepts any message except a success text. kMarkAlone stands for an error
    // overlay drawn with its mark and no text.
    std::string shown;  // empty: any text but a success
  };
  // The cases cover a refusal with and without a message, a transport failure, broken bodies and
  // content types, and 200 answers whose data is missing or the wrong kind. The "code as a word"
  // case shows that a non-numeric code is not accepted as 200 even when data is present; its msg
  // is shown instead.
  const Case cases[] = {
      {"refused", Reply::json({{"code", 500}, {"msg", "评论失败"}}), std::nullopt, "评论失败"},
      {"refused without a text", Reply::json({{"code", 403}}), std::nullopt, error_overlay::kMarkAlone},
      {"a server error", Reply::text("down", "text/plain", 500), std::nullopt, ""},
      {"a body cut mid-way", Reply::json(kept), Hostility::TruncatedBody, ""},
      {"invalid JSON", Reply::json(kept), Hostility::InvalidJson, ""},
      {"a wrong content type", Reply::text(kept.dump(), "application/octet-stream"), std::nullopt, ""},
      {"no data", Reply::json({{"code", 200}, {"msg", "评论成功"}}), std::nullopt, unreadable},
      {"data of another kind", Reply::json({{"code", 200}, {"data", "n1"}}), std::nullopt, unreadable},
      {"an empty 200", Reply::text("", "application/json"), std::nullopt, unreadable},
      {"a list", Reply::json(base::Value::array({kept})), std::nullopt, unreadable},
      {"code as a word", Reply::json({{"code", "成功"}, {"msg", "稍后再试"}, {"data", comment("n1", "me", "我")}}),
       std::nullopt, "稍后再试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.reply(path, c.reply);
    // Set on every pass, including to nullopt, so the previous case's corrupted transport never
    // reaches this case's first send.
    server.setHostile(path, c.hostility);
    auto page = openPage();
    auto bar = page->inputTextView();
    ASSERT_TRUE(bar);
    auto textView = bar->myTextView();
    // Each case sends a reply to c2, so the restored hint is checked against a real target, not
    // the plain "评论" hint.
    ASSERT_TRUE(driver.tap(commentRow(page->tableView(), 1, 0)));
    settle();
    ASSERT_TRUE(driver.typeText("好的"));
    ASSERT_TRUE(driver.pressReturn());
    driver.advance(0.2);
    settle();
    if (c.shown == error_overlay::kMarkAlone) {
      // The error overlay came with its mark and no text.
      EXPECT_EQ(VQProgressOverlay::shared().kind(), VQProgressOverlay::Kind::Error);
      EXPECT_EQ(VQProgressOverlay::shared().status(), "");
    } else {
      const std::string shown = VQProgressHUD::lastMessage();
      if (c.shown.empty()) {
        EXPECT_FALSE(shown.empty()) << "the failure is said";
      } else {
        EXPECT_EQ(shown, c.shown);
      }
      EXPECT_NE(shown, "发送成功");
      EXPECT_NE(shown, "评论成功");
    }
    // After any failure, the list, the count and the bar are all as they were before the send: one
    // comment, "12", the typed text and its hint.
    EXPECT_EQ(page->commentsArray().size(), 1u);
    EXPECT_EQ(page->tableHeaderView()->commentsLabel->text(), "12");
    EXPECT_EQ(textView->text(), "好的") << "the text comes back";
    EXPECT_EQ(textView->placeholder(), "回复李强:") << "and so does its target";
    VQProgressHUD::dismiss();

    // Sent again, the comment answers the same member and is kept.
    server.setHostile(path, std::nullopt);
    server.reply(path, Reply::json(kept));
    // Tapping the text view only refocuses it. No row is tapped, so any re_uid on the retry must
    // come from the target the failure put back.
    ASSERT_TRUE(driver.tap(textView));
    settle();
    ASSERT_TRUE(driver.pressReturn());
    driver.advance(0.2);
    settle();
    const auto sent = server.requestsTo(path);
    ASSERT_GE(sent.size(), 2u);
    // Both the failed send and the retry carry u2, which shows the restored target is the same
    // member, not a new one.
    EXPECT_EQ(sent[sent.size() - 2].formValue("re_uid"), "u2");
    EXPECT_EQ(sent.back().formValue("re_uid"), "u2");
    EXPECT_EQ(sent.back().formValue("content"), "好的");
    EXPECT_EQ(page->commentsArray().size(), 2u);
    EXPECT_EQ(VQProgressHUD::lastMessage(), "发送成功");
    EXPECT_EQ(textView->text(), "");
    // Clearing the requests makes the next case's "last two sends" its own, not a mix with the
    // previous case's requests.
    server.clearRequests();
  }
}

TEST_F(SolutionPageTest, WithTypedTextATapOnACommentAsksFirstAndKeepsTheText) {
  answerComments(base::Value::array({comment("c2", "u2", "李强")}));
  auto page = openPage();
  auto textView = page->inputTextView()->myTextView();
  // The keyboard is raised and a draft is typed before any row is tapped. With text present, the
  // tap asks through a sheet instead of switching targets at once.
  page->inputTextView()->makeKeyboardStatus(true);
  ASSERT_TRUE(driver.typeText("草稿"));
  driver.drag(*page->tableView(), 0, -1);
  settle();
  ASSERT_TRUE(driver.tap(commentRow(page->tableView(), 1, 0)));
  settle();
  auto sheet = driver.currentAlert();
  ASSERT_TRUE(sheet);
  // The sheet offers to reply to the comment's author, or to cancel.
  EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"回复李强", "取消"}));
  ASSERT_TRUE(driver.answerAlert("回复李强"));
  settle();
  // Choosing the reply sets the target's hint but keeps the draft as typed.
  EXPECT_EQ(textView->placeholder(), "回复李强:");
  EXPECT_EQ(textView->text(), "草稿");
}

TEST_F(SolutionPageTest, ScrollingSwapsTheHeadersAndPullsTheInsetUpToFifty) {
  answerComments(comments(1, 10));
  auto page = openPage();
  struct Case {
    double y;
    bool fullHidden;
    double inset;
  };
  // Each case gives an offset, whether the full header is hidden, and the expected top inset. The
  // inset follows minus the offset, down to -50: 10 gives -10, 30 gives -30, and 80 stops at -50.
  // The full header swaps for the compact one somewhere between 10 and 30, and the last case, back
  // at 0, shows that both changes reverse.
  for (const Case& c : std::vector<Case>{{10, false, -10}, {30, true, -30}, {80, true, -50}, {0, false, 0}}) {
    SCOPED_TRACE(c.y);
    // No settle follows, so the swap and the inset must already be applied inside the offset
    // change itself.
    page->tableView()->setContentOffset({0, c.y});
    EXPECT_EQ(page->tableHeaderView()->isHidden(), c.fullHidden);
    EXPECT_EQ(page->simpleHeaderView()->isHidden(), !c.fullHidden);
    EXPECT_DOUBLE_EQ(page->tableView()->contentInset().top, c.inset);
  }
}

TEST_F(SolutionPageTest, RowHeightsFollowTheTextAndThePictures) {
  using Cell = VQFriendCircleSolutionDetailTableViewCell;
  // Builds one picture record with the given width and height as strings, the form the model
  // parses.
  auto picture = [](const char* w, const char* h) {
    return base::Value{{"img", "http://x/t.png"}, {"sets", "http://x/f.png"}, {"width", w}, {"height", h}};
  };
  struct Case {
    std::vector<base::Value> pictures;
    double height;
    double firstWidth;
    gfx::Point lastOrigin;
  };
  // A third of (375 − 70), about 101.67. This is the width of each picture when four are shown.
  const double g = (375.0 - 70) / 3;
  // No pictures gives 57. One wide picture (300×100) is 330 wide and one tall picture (100×300) is
  // 50 wide, yet both rows are 237 high. Four pictures make the fourth wrap to x 0 on a second
  // row, g + 15 down, for a height of 234 + 47 + 25 = 306.
  const std::vector<Case> cases = {
      {{}, 57, 0, {}},
      {{picture("300", "100")}, 237, 330, {0, 0}},
      {{picture("100", "300")}, 237, 50, {0, 0}},
      {{picture("1", "1"), picture("1", "1"), picture("1", "1"), picture("1", "1")}, 234 + 47 + 25, g, {0, g + 15}},
  };
  auto holder = showBlank();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pictures.size());
    VQFriendCircleSolutionDetailCellModel model;
    // The model is built from records alone, with no content text, so the heights depend only on
    // the pictures.
    model.imageList = base::modelsFromArray<VQFriendCircleWebImageModel>(base::Value(c.pictures));
    EXPECT_DOUBLE_EQ(Cell::cellHeightWithModel(model), c.height);
    auto cell = std::make_shared<Cell>();
    cell->setCellWithModel(model, 0);
    EXPECT_EQ(cell->imagesView->isHidden(), c.pictures.empty());
    // With no pictures the images view is hidden and there are no subviews to measure, so the
    // geometry checks are skipped.
    if (c.pictures.empty()) continue;
    EXPECT_NEAR(cell->imagesView->subviews().front()->frame().width(), c.firstWidth, 0.01);
    EXPECT_NEAR(cell->imagesView->subviews().back()->frame().y(), c.lastOrigin.y, 0.01);
    EXPECT_NEAR(cell->imagesView->subviews().back()->frame().x(), c.lastOrigin.x, 0.01);
  }
  // Has a reply name but an empty re_userId. The cell goes by the id: the reply part stays hidden
  // and the height is 52.
  VQFriendCircleSolutionDetailCommentCellModel reply;
  reply.re_uname = "李强";
  reply.re_userId = "";
  VQFriendCircleSolutionDetailCommentTableViewCell row;
  row.setCellWithModel(reply);
  EXPECT_TRUE(row.replyView->isHidden()) << "no re_uid: no reply part";
  EXPECT_DOUBLE_EQ(VQFriendCircleSolutionDetailCommentTableViewCell::cellHeightWithModel(reply), 52);
}

TEST_F(SolutionPageTest, TheThirdOfFivePicturesOpensTheBrowserThere) {
  base::Value images = base::Value::array();
  for (int i = 1; i <= 5; ++i) {
    images.push_back({{"img", "http://x/t" + std::to_string(i)}, {"sets", "http://x/f" + std::to_string(i)}});
  }
  // The solution info has one entry with five pictures and an empty author. No counts are needed
  // to open the browser.
  answer("moments/getSolutionInfo", {{"code", 200}, {"data", base::Value::array({{{"img", images}}})}, {"author", base::Value::object()}});
  answerComments(base::Value::array());
  auto page = openPage();
  auto row = std::dynamic_pointer_cast<VQFriendCircleSolutionDetailTableViewCell>(
      page->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row);
  // Subview index 2 is the third picture. The browser must open on all five photos, positioned at
  // that same index.
  ASSERT_TRUE(driver.tap(row->imagesView->subviews().at(2)));
  settle();
  auto browser = std::dynamic_pointer_cast<services::PhotoBrowser>(navigation->topViewController());
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->numberOfPhotos(), 5u);
  EXPECT_EQ(browser->currentIndex(), 2u);
}

// Both headers name their counts: "赞" before the likes, "评论" before the comments.
TEST_F(SolutionPageTest, BothHeadersNameTheirCounts) {
  answerComments(comments(1, 2));
  auto page = openPage();
  // The compact header is normally hidden until scrolling, so it is unhidden here before it is
  // drawn. Otherwise its texts might not be recorded.
  for (const auto& header : {std::static_pointer_cast<ui::View>(page->tableHeaderView()), page->simpleHeaderView()}) {
    gfx::RecordingContext context;
    header->setHidden(false);
    ui::Renderer::drawView(context, *header);
    const auto texts = context.texts();
    // Returns the position of a text in the recorded draw order, or the list's size if the text
    // was never drawn. Those checks come first so that "赞" and "评论" are compared only against
    // counts that were actually drawn.
    auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
    ASSERT_LT(at("3"), std::ssize(texts));
    ASSERT_LT(at("12"), std::ssize(texts));
    EXPECT_LT(at("赞"), at("3")) << "a bare like count";
    EXPECT_LT(at("评论"), at("12")) << "a bare comment count";
  }
}

// The 30 points of picture room lie between the text and the pictures: a row ends 25 points under
// its pictures as a row without pictures does under its text.
TEST_F(SolutionPageTest, AnEntryRowEndsAsCloseUnderItsPicturesAsUnderItsText) {
  using Cell = VQFriendCircleSolutionDetailTableViewCell;
  // The picture placeholders are found by this grey, within a tolerance of 2, so the empty-URL
  // squares can be located without real images.
  const gfx::Color pictureGrey = gfx::Color::rgb255(232, 236, 238);
  auto square = base::Value{{"img", ""}, {"sets", ""}, {"width", "1"}, {"height", "1"}};
  auto holder = showBlank();
  // One, two and four pictures cover a single picture, a single row of several, and a wrapped
  // second row. Each must leave the same 25-point margin below it.
  for (size_t n : {1u, 2u, 4u}) {
    SCOPED_TRACE(n);
    VQFriendCircleSolutionDetailCellModel model;
    model.content = "党费以每月工资收入为基数。";
    model.imageList = base::modelsFromArray<VQFriendCircleWebImageModel>(
        base::Value(std::vector<base::Value>(n, square)));
    auto cell = std::make_shared<Cell>();
    cell->setCellWithModel(model, 0);
    cell->setFrame({0, 0, 375, Cell::cellHeightWithModel(model)});
    cell->layoutIfNeeded();
    const auto picture = drawn::picture(*cell);
    double firstPictureRow = -1, lastPictureRow = -1;
    // Scans the rendered cell one device-pixel line at a time. It records the first and last lines
    // that contain any picture grey, which gives the top and bottom of the picture block.
    for (double y = 0; y < cell->bounds().height(); y += 1 / drawn::kScale) {
      if (drawn::count(*picture, {0, y, 375, 1 / drawn::kScale}, drawn::near(pictureGrey, 2)) == 0) continue;
      if (firstPictureRow < 0) firstPictureRow = y;
      lastPictureRow = y + 1 / drawn::kScale;
    }
    ASSERT_GE(firstPictureRow, 0);
    EXPECT_NEAR(cell->bounds().height() - lastPictureRow, 25, 1) << "blank under the pictures";
    // The 30-point gap is measured from the content label's bottom to the first grey line, so the
    // picture room sits above the pictures and not below them.
    EXPECT_NEAR(firstPictureRow - cell->contentLabel->frame().maxY(), 30, 1);
  }
}

// The full list's comment bar lies at the bottom of the screen, drawn there and taking taps.
TEST_F(SolutionPageTest, TheFullCommentListsBarIsOnScreen) {
  answerComments(comments(1, 2));
  auto page = openPage();
  ASSERT_TRUE(driver.tap(page->tableHeaderView()->commentsView));
  settle();
  auto list = std::dynamic_pointer_cast<Comments>(navigation->topViewController());
  ASSERT_TRUE(list);
  auto bar = list->inputTextView();
  // Converted to window coordinates. Its bottom must meet the screen's bottom within half a point.
  const gfx::Rect onScreen = bar->convertRect(bar->bounds(), nullptr);
  EXPECT_NEAR(onScreen.maxY(), ui::Screen::main().bounds().height(), 0.5);
  // The screen shows the bar as the bar draws itself.
  const auto screen = ui::Renderer::renderScreen(drawn::kScale);
  const auto alone = drawn::picture(*bar);
  size_t same = 0, all = 0;
  // Samples every fourth pixel of the bar as it draws alone, skipping any that are not fully
  // opaque. If at least 90% match the screen at the bar's position, the bar is visible there and
  // nothing covers it.
  for (int y = 0; y < alone->pixelHeight(); y += 4) {
    for (int x = 0; x < alone->pixelWidth(); x += 4) {
      const gfx::Pixel own = alone->pixelAt(x, y);
      if (own.a != 255) continue;
      ++all;
      same += screen->pixelAt(x + int(onScreen.minX() * drawn::kScale), y + int(onScreen.minY() * drawn::kScale)) == own;
    }
  }
  ASSERT_GT(all, 0u);
  EXPECT_GT(same, all * 9 / 10);
  // The tap is aimed at the hint text on screen, so it only focuses the bar if the bar really
  // takes touches at its place.
  ASSERT_TRUE(driver.tap("评论此方案"));
  EXPECT_TRUE(driver.hasFocus());
}

// --- The full lists ------------------------------------------------------------------------------

TEST_F(SolutionPageTest, ACommentWrittenInTheFullListReachesThePage) {
  answerComments(comments(1, 2));
  // The stub returns a new comment carrying whatever content was sent, so the page can be checked
  // for that exact text after the list is left.
  server.on(api("moments/commentSolution"), [](const RecordedRequest& r) {
    return Reply::json({{"code", 200}, {"data", comment("n1", "me", "我", r.formValue("content"))}});
  });
  auto page = openPage();
  ASSERT_TRUE(driver.tap(page->tableHeaderView()->commentsView));
  settle();
  auto list = std::dynamic_pointer_cast<Comments>(navigation->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->title(), "全部评论");
  EXPECT_EQ(list->commentsArray().size(), 2u);
  EXPECT_EQ(list->inputTextView()->myTextView()->placeholder(), "评论此方案");
  // A person taps the bar, which has to be on screen for it.
  ASSERT_TRUE(testing::Driver::isVisible(*list->inputTextView()));
  ASSERT_TRUE(driver.tap("评论此方案"));
  settle();
  ASSERT_TRUE(driver.typeText("从列表里评论"));
  ASSERT_TRUE(driver.pressReturn());
  settle();
  EXPECT_EQ(list->commentsArray().size(), 3u);
  // A comment added in the full list must also appear on the page after the pop: a third comment
  // with the same content, and the count at 13.
  navigation->popViewController(false);
  settle();
  EXPECT_EQ(page->commentsArray().size(), 3u);
  EXPECT_EQ(page->commentsArray().back().content, "从列表里评论");
  EXPECT_EQ(page->tableHeaderView()->commentsLabel->text(), "13");
}

TEST_F(SolutionPageTest, ACommentAnsweredAfterTheFullListWasLeftStillReachesThePage) {
  answerComments(comments(1, 2));
  auto page = openPage();
  ASSERT_TRUE(driver.tap(page->tableHeaderView()->commentsView));
  settle();
  auto list = std::dynamic_pointer_cast<Comments>(navigation->topViewController());
  ASSERT_TRUE(list);
  // The comment's answer is held back, so it arrives only after the list has been left and
  // released.
  hold("moments/commentSolution", {{"code", 200}, {"data", comment("n1", "me", "我", "走之前写的")}});
  ASSERT_TRUE(driver.tap("评论此方案"));
  settle();
  ASSERT_TRUE(driver.typeText("走之前写的"));
  ASSERT_TRUE(driver.pressReturn());
  ASSERT_TRUE(waitForRequests("moments/commentSolution", 1));

  navigation->popViewController(false);
  ASSERT_TRUE(testing::Driver::stopMoving());
  // The weak pointer is taken before the last strong reference is dropped. The pending request
  // must neither keep the list alive nor lose the result: the page still gains the comment and the
  // success message still shows.
  std::weak_ptr<Comments> gone = list;
  list.reset();
  releaseHeld();
  settle();
  ASSERT_EQ(page->commentsArray().size(), 3u);
  EXPECT_EQ(page->commentsArray().back().content, "走之前写的");
  EXPECT_EQ(page->tableHeaderView()->commentsLabel->text(), "13");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "发送成功");
  EXPECT_TRUE(gone.expired());
}

TEST_F(SolutionPageTest, ALikeRefusedAfterThePageWasLeftIsStillSaid) {
  answerComments(base::Value::array());
  // A plain controller sits under the page, so popping actually leaves the page instead of
  // emptying the navigation stack.
  show(std::make_shared<ui::ViewController>());
  auto page = ui::Storyboard::instantiateAs<Page>(Page::kStoryboard, Page::kIdentifier);
  ASSERT_TRUE(page);
  page->sid = "9";
  push(page);
  // The refusal is held until the page is gone. Its message must still be shown, and the page must
  // still be freed.
  hold("moments/PraiseSolution", {{"code", 400}, {"msg", "点赞太频繁"}});
  ASSERT_TRUE(driver.tap(page->inputTextView()->otherButton()));
  ASSERT_TRUE(waitForRequests("moments/PraiseSolution", 1));

  navigation->popViewController(false);
  ASSERT_TRUE(testing::Driver::stopMoving());
  std::weak_ptr<Page> gone = page;
  page.reset();
  releaseHeld();
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "点赞太频繁");
  EXPECT_TRUE(gone.expired());
}

TEST_F(SolutionPageTest, TheFullCommentListEndsOnAPageWithAnUnreadableElementAndRetriesAFailedFirstPage) {
  // Nine comments followed by one element that is not a comment. Ten elements arrive, yet the list
  // still ends, so the unreadable element is dropped and not counted.
  base::Value page = comments(1, 9);
  page.push_back("not a comment");
  answer("moments/getMoreComments", {{"code", 200}, {"data", page}});
  auto list = open<Comments>(Comments::kStoryboard, Comments::kIdentifier, [](Comments& c) { c.sid = "9"; });
  EXPECT_EQ(list->commentsArray().size(), 9u);
  EXPECT_EQ(list->footer()->state(), ui::RefreshState::NoMoreData) << "nine comments are a short page";

  server.reply(api("moments/getMoreComments"), Reply::text("down", "text/plain", 500));
  // A plain-text 500 on the first page puts the empty view into its failed state. The tap on it
  // must ask for the first page again, with cursor "0".
  auto failed = open<Comments>(Comments::kStoryboard, Comments::kIdentifier, [](Comments& c) { c.sid = "9"; });
  ASSERT_EQ(failed->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  answer("moments/getMoreComments", {{"code", 200}, {"data", comments(1, 3)}});
  ASSERT_TRUE(driver.tap(failed->emptyDataView()));
  settle();
  EXPECT_EQ(server.requestsTo(api("moments/getMoreComments")).back().formValue("last_id"), "0");
  EXPECT_EQ(failed->commentsArray().size(), 3u);
  EXPECT_EQ(failed->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
}

// An empty full comment list: the footer asks for the first page again, and the loading indicator
// shows while it comes.
TEST_F(SolutionPageTest, AFooterTapOnAnEmptyFullCommentListShowsTheLoadingIndicatorUntilThePageComes) {
  answer("moments/getMoreComments", {{"code", 200}, {"data", base::Value::array()}});
  auto list = open<Comments>(Comments::kStoryboard, Comments::kIdentifier, [](Comments& c) { c.sid = "9"; });
  ASSERT_TRUE(list->commentsArray().empty());
  // An empty first page leaves the footer idle, not ended, so the footer's "more" text can still
  // ask again.
  ASSERT_EQ(list->footer()->state(), ui::RefreshState::Idle);
  EXPECT_FALSE(list->activityIndicatorView());

  hold("moments/getMoreComments", {{"code", 200}, {"data", comments(1, 3)}});
  ASSERT_TRUE(driver.tap(VQRefreshFooterView::kMoreText));
  ASSERT_TRUE(waitForRequests("moments/getMoreComments", 2));
  // One pump lets the UI react to the tap while the answer is still held, so the spinner can be
  // seen mid-load.
  testing::Driver::pump();
  EXPECT_EQ(server.requestsTo(api("moments/getMoreComments")).back().formValue("last_id"), "0");
  auto spinner = list->activityIndicatorView();
  ASSERT_TRUE(spinner) << "the loading indicator started";
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_TRUE(testing::Driver::isVisible(*spinner));

  releaseHeld();
  settle();
  EXPECT_EQ(list->commentsArray().size(), 3u);
  EXPECT_FALSE(list->activityIndicatorView());
  // Exactly two requests confirms that the answer loaded the rows and removed the spinner without
  // starting another fetch.
  EXPECT_EQ(server.requestsTo(api("moments/getMoreComments")).size(), 2u);
}

TEST_F(SolutionPageTest, AFullLikesPageMovesTheCursorToItsLastRecord) {
  base::Value likes = base::Value::array();
  // Thirty likes match the requested size of 30, so the page counts as full and the id of the last
  // record, l30, becomes the cursor.
  for (int i = 1; i <= 30; ++i) {
    likes.push_back({{"id", "l" + std::to_string(i)}, {"uname", "成员" + std::to_string(i)}, {"time", "刚刚"}});
  }
  answer("moments/getMorePraises", {{"code", 200}, {"data", likes}});
  auto list = open<Likes>(Likes::kStoryboard, Likes::kIdentifier, [](Likes& l) { l.sid = "9"; });
  EXPECT_EQ(list->title(), "全部点赞");
  EXPECT_EQ(server.requestsTo(api("moments/getMorePraises")).front().formValue("size"), "30");
  EXPECT_EQ(list->lastID(), "l30");
  EXPECT_TRUE(driver.hasText("成员1"));
  answer("moments/getMorePraises", {{"code", 200}, {"data", base::Value::array()}});
  // The empty second page, asked for with cursor l30, ends the footer and leaves all 30 likes in
  // place.
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  EXPECT_EQ(server.requestsTo(api("moments/getMorePraises")).back().formValue("last_id"), "l30");
  EXPECT_EQ(list->footer()->state(), ui::RefreshState::NoMoreData);
  EXPECT_EQ(list->likesArray().size(), 30u);
}

// A first page asked again (these lists have no pull: the failure placeholder's retry asks) takes the
// placeholder's place: its rows are on screen, top to bottom in the server's order.
TEST_F(SolutionPageTest, AFirstPageAskedAgainShowsItsRowsInPlaceOfThePlaceholder) {
  struct Case {
    const char* name;
    const char* action;
    base::Value rows;
    std::vector<std::string> shown;  // a text of each row, in order
    std::function<void()> open;
  };
  // Each case has the list's action, the rows its retry returns, one text per row in server order,
  // and how to open the list. Both lists are checked the same way.
  const std::vector<Case> cases = {
      {"comments", "moments/getMoreComments", comments(1, 3), {"评论c1", "评论c2", "评论c3"},
       [&] { open<Comments>(Comments::kStoryboard, Comments::kIdentifier, [](Comments& c) { c.sid = "9"; }); }},
      {"likes", "moments/getMorePraises",
       base::Value::array({{{"id", "l1"}, {"uname", "成员1"}, {"time", "刚刚"}}, {{"id", "l2"}, {"uname", "成员2"}, {"time", "刚刚"}}}),
       {"成员1", "成员2"},
       [&] { open<Likes>(Likes::kStoryboard, Likes::kIdentifier, [](Likes& l) { l.sid = "9"; }); }},
  };
  const std::string failed = "糟糕，内容不翼而飞了！";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.reply(api(c.action), Reply::text("down", "text/plain", 500));
    c.open();
    auto placeholder = driver.findByText(failed);
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(testing::Driver::isVisible(*placeholder));
    // While the failure placeholder is up, none of the rows that the retry will bring are on
    // screen.
    for (const std::string& text : c.shown) EXPECT_FALSE(driver.findContainingText(text)) << text;

    answer(c.action, {{"code", 200}, {"data", c.rows}});
    ASSERT_TRUE(driver.tap(placeholder));
    settle();
    EXPECT_FALSE(driver.hasText(failed));
    double above = -1;
    // Each row must be visible, and lower in the window than the row before it, so the server's
    // order is kept from top to bottom.
    for (const std::string& text : c.shown) {
      auto row = driver.findContainingText(text);
      ASSERT_TRUE(row) << text << " is not listed";
      EXPECT_TRUE(testing::Driver::isVisible(*row)) << text;
      const double y = row->convertRect(row->bounds(), testing::Driver::keyWindow().get()).minY();
      EXPECT_GT(y, above) << text << " is out of order";
      above = y;
    }
    EXPECT_EQ(server.requestsTo(api(c.action)).back().formValue("last_id"), "0");
  }
}

}  // namespace

// On the solution's page and on its full comment list (one code), a comment that came without its
// author's name is answered under "回复:", the sheet's button reads "回复", and a failed reply comes
// back under the same hint; never "(null)".
TEST_F(SolutionPageTest, ACommentWithoutANameIsAnsweredUnderReplyAlone) {
  struct Case {
    const char* name;
    // Both screens are reached through their shared comments base type. The same steps and
    // expectations run on each, and only the section that holds the comments differs.
    std::function<std::shared_ptr<VQFriendCircleSolutionCommentsViewController>()> open;
    size_t section;
  };
  const std::vector<Case> cases = {
      {"the solution's page", [this] { return openPage(); }, 1},
      {"the full comment list",
       [this] { return open<Comments>(Comments::kStoryboard, Comments::kIdentifier, [](Comments& c) { c.sid = "9"; }); },
       0},
  };
  // This comment has no "uname" key at all. A missing name must give the bare "回复:" hint and a
  // "回复" button, not a name built from an absent value.
  answerComments(base::Value::array({{{"id", "c2"}, {"uid", "u2"}, {"re_uid", ""}, {"content", "无名之评"},
                                      {"time", "2026-01-05 08:00"}}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every send fails with a 500, so the last part checks that the bare hint and the draft both
    // come back after the failure.
    server.reply(api("moments/commentSolution"), Reply::json({{"code", 500}, {"msg", "评论失败"}}));
    auto screen = c.open();
    ASSERT_TRUE(screen);
    auto bar = screen->inputTextView();
    ASSERT_TRUE(bar);
    auto textView = bar->myTextView();
    ASSERT_TRUE(driver.tap(commentRow(screen->tableView(), c.section, 0)));
    settle();
    EXPECT_EQ(textView->placeholder(), "回复:");

    // With text typed the sheet asks first.
    ASSERT_TRUE(driver.typeText("草稿"));
    driver.drag(*screen->tableView(), 0, -1);
    settle();
    ASSERT_TRUE(driver.tap(commentRow(screen->tableView(), c.section, 0)));
    settle();
    auto sheet = driver.currentAlert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"回复", "取消"}));
    ASSERT_TRUE(driver.answerAlert("回复"));
    settle();
    EXPECT_EQ(textView->placeholder(), "回复:");
    EXPECT_EQ(textView->text(), "草稿");

    ASSERT_TRUE(driver.pressReturn());
    driver.advance(0.2);
    settle();
    VQProgressHUD::dismiss();
    // The reply target is the commenter's uid, u2, even though the name is missing. The failure
    // then restores both the draft and the "回复:" hint, and nowhere on screen reads "null".
    EXPECT_EQ(server.requestsTo(api("moments/commentSolution")).back().formValue("re_uid"), "u2");
    EXPECT_EQ(textView->text(), "草稿");
    EXPECT_EQ(textView->placeholder(), "回复:");
    EXPECT_FALSE(driver.findContainingText("null"));
  }
}

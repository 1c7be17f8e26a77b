// The post detail against the test server: loading, likes and comments announced only after the
// server took them and applied by every open screen of the post, replying, deleting, bad replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "demo/DemoVideos.h"
#include "core/ui/VQNotificationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCirclePostDetailCommentCell.h"
#include "features/interaction/VQFriendCirclePostDetailHeader.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCircleSolutionViewController.h"
#include "input/InputRegistration.h"
#include "core/store/VQApplicationConfigHelper.h"
#include "input/VQInputTextView.h"
#include "platform/base/Bundle.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/net/Reachability.h"
#include "platform/services/MoviePlayerViewController.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/VideoPlayerView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Renderer.h"
#include "tests/support/CountsOneMore.h"
#include "tests/support/ErrorOverlay.h"
#include "tests/support/SendAnswers.h"
#include "tests/support/ScreenHarness.h"

namespace {

using Detail = VQFriendCirclePostDetailViewController;
using testing_support::Hostility;
using testing_support::Reply;

// Builds one comment object in the shape the detail answer carries it; every comment gets the same
// fixed "time", so only id, author and text tell comments apart in the tests.
base::Value comment(const std::string& id, const std::string& uid, const std::string& name, const std::string& text) {
  return {{"id", id}, {"uid", uid}, {"uname", name}, {"content", text}, {"time", "1767600000"}};
}

// A successful detail answer for post 42 by uid 7, with one like by uid 8 and two comments: c1 by
// uid 9 ("乙") and c2 by "me", the signed-in user, so only c2 is the user's own. The table then
// shows the tag row, the like row and two comment rows, 4 in all. "pass" defaults to "1"; tests
// pass "0" for a post that is not approved.
base::Value detailReply(const std::string& pass = "1") {
  base::Value data = {{"id", "42"},
                      {"uid", "7"},
                      {"uname", "作者"},
                      {"content", "一条动态"},
                      {"pass", pass},
                      {"type_id", "3"},
                      {"zan", base::Value::array({{{"uid", "8"}, {"uname", "甲"}}})},
                      {"comment", base::Value::array({comment("c1", "9", "乙", "第一条"), comment("c2", "me", "我", "我的")})}};
  // "zan_num_init" sits beside "data", not inside it; the first test shows it arriving as the
  // post's likeLimitNum, as the text "5".
  return {{"code", 200}, {"data", data}, {"zan_num_init", 5}};
}

// Each test starts signed in, with the input and interaction screens registered, so the detail
// screen can be built from its storyboard and send authenticated requests. The tests expect the
// signed-in user to carry uid "me" and token "tok".
class PostDetailTest : public ScreenHarness {
 protected:
  // Registration comes before any screen is opened; the helpers below instantiate the detail
  // screen by storyboard and identifier.
  PostDetailTest() {
    signIn();
    registerInput();
    registerInteractionScreens();
  }

  // The configuring lambda sets mid before the screen loads, so the first detail request already
  // names the post; mid defaults to "42" to match detailReply.
  std::shared_ptr<Detail> openDetail(const std::string& mid = "42") {
    return open<Detail>(Detail::kStoryboard, Detail::kIdentifier, [mid](Detail& d) { d.mid = mid; });
  }
  // Pushes a second screen onto the same navigation stack, so two open screens of one post can be
  // checked against each other's announcements.
  std::shared_ptr<Detail> pushDetail(const std::string& mid = "42") {
    auto screen = ui::Storyboard::instantiateAs<Detail>(Detail::kStoryboard, Detail::kIdentifier);
    screen->mid = mid;
    return push(screen);
  }

  // Counts matching likes rather than testing for one, so a like applied twice shows up as 2
  // instead of passing as present.
  static size_t likesBy(const Detail& d, const std::string& uid) {
    const auto& likes = d.postData()->likeArray;
    return static_cast<size_t>(std::count_if(likes.begin(), likes.end(), [&](const auto& l) { return l.uid == uid; }));
  }
  // A comment without an id maps to "", so the whole list compares directly against expected
  // vectors.
  static std::vector<std::string> commentIds(const Detail& d) {
    std::vector<std::string> ids;
    for (const auto& c : d.postData()->commentArray) ids.push_back(c.commentId.value_or(""));
    return ids;
  }
  // Sends text through the bar as a person does: focus, type, return.
  void send(Detail& d, const std::string& text) {
    // ASSERT_* inside a void helper returns only from the helper; the calling test goes on, though
    // the failure is recorded.
    ASSERT_TRUE(d.inputTextView());
    auto field = d.inputTextView()->myTextView();
    ASSERT_TRUE(field);
    // Focusing and settling first lets the keyboard come up before the text is typed; return then
    // sends it as the bar's send action.
    field->becomeFirstResponder();
    settle();
    ASSERT_TRUE(driver.typeText(text));
    driver.pressReturn();
    settle();
  }
  // The comments' rows follow the tags' and the likes'.
  static ui::IndexPath commentRow(size_t index) { return ui::IndexPath::forRow(index + 2, 0); }
  // Returns false when the row cannot be reached or tapped, so callers can assert on it.
  bool tapComment(Detail& d, size_t index) { return driver.tapRow(*d.tableView(), commentRow(index)); }
  bool tapCommentDelete(Detail& d, size_t index) {
    // showRow brings the row on screen first; the cast yields null for a row that is not a comment
    // cell, and the && keeps a null cell or a missing delete button from being tapped.
    auto cell = std::dynamic_pointer_cast<VQFriendCirclePostDetailCommentCell>(driver.showRow(*d.tableView(), commentRow(index)));
    return cell && driver.tap(cell->deleteButton());
  }
  // Deletes the comment of the row through its delete button and "确定": the ids every deletion sent
  // carries (none when the button or the question is missing).
  std::vector<std::string> deleteComment(Detail& d, size_t index) {
    if (!tapCommentDelete(d, index)) return {};
    settle();
    if (!driver.answerAlert("确定")) return {};
    settle();
    std::vector<std::string> ids;
    for (const auto& sent : server.requestsTo(api("moments/deletecomment"))) ids.push_back(sent.formValue("id"));
    return ids;
  }
  // formValue cannot tell an absent field from an empty one; this checks presence alone, e.g. that
  // a plain comment carries no "re_uid" at all.
  static bool hasField(const testing_support::RecordedRequest& r, const std::string& name) {
    return std::any_of(r.form.begin(), r.form.end(), [&](const auto& p) { return p.first == name; });
  }
};

// Opening sends exactly one detail request carrying the post id and the session token, and the
// answer fills the rows, the text and the like limit.
TEST_F(PostDetailTest, LoadsThePostWithItsIdAndTheReplysLikeLimit) {
  answer("Moments/Detail", detailReply());
  auto detail = openDetail();
  const auto requests = server.requestsTo(api("Moments/Detail"));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].formValue("mid"), "42");
  EXPECT_EQ(requests[0].formValue("token"), "tok");
  EXPECT_EQ(detail->postData()->likeLimitNum, "5");
  // Tag row + like row + comments c1 and c2 = 4 rows.
  EXPECT_EQ(detail->tableView()->numberOfRowsInSection(0), 4u);
  EXPECT_TRUE(driver.hasText("一条动态"));
  EXPECT_TRUE(driver.hasText("第一条"));
  ASSERT_TRUE(detail->inputTextView());
  // With the bar shown, the table keeps 50 points free at the bottom for it.
  EXPECT_EQ(detail->tableViewBottomSpace(), 50);
}

// Four bad answers: a "data" that is an array, one that is a string, none at all, and a 500 with a
// message. Each must leave an empty table and no bar.
TEST_F(PostDetailTest, AMalformedOrFailedReplyShowsAnErrorAndNoPost) {
  const std::vector<base::Value> replies = {
      {{"code", 200}, {"data", base::Value::array()}},
      {{"code", 200}, {"data", "text"}},
      {{"code", 200}},
      {{"code", 500}, {"msg", "服务器错误"}},
  };
  for (const auto& reply : replies) {
    answer("Moments/Detail", reply);
    // Dismissing first makes the message read after opening belong to this case rather than the
    // one before.
    VQProgressHUD::dismiss();
    auto detail = openDetail();
    const std::string shown = VQProgressHUD::lastMessage();
    // Only the 500 answer carries a "msg", which is shown as it stands; the malformed ones show a
    // message starting with the fixed data-error text.
    EXPECT_TRUE(shown.starts_with("获取的数据不太正确") || shown == "服务器错误") << reply.dump() << " " << shown;
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(0), 0u) << reply.dump();
    EXPECT_FALSE(detail->inputTextView()) << reply.dump();
  }
}

// With "pass" at "0" the post is not approved: no input bar, and both a tap on a comment and the
// more icon answer with kNotPassedMessage instead of acting.
TEST_F(PostDetailTest, AnUnapprovedPostHasNoBarAndAnswersWithTheApprovalMessage) {
  answer("Moments/Detail", detailReply("0"));
  auto detail = openDetail();
  EXPECT_FALSE(detail->inputTextView());
  ASSERT_TRUE(tapComment(*detail, 0));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), Detail::kNotPassedMessage);
  VQProgressHUD::dismiss();
  ASSERT_TRUE(driver.tap(driver.findByPicture("friendCircle_icon_more")));
  settle();
  // The more icon does not open the like-and-comment view for such a post.
  EXPECT_FALSE(detail->header()->isLikeAndCommentViewShown());
  EXPECT_EQ(VQProgressHUD::lastMessage(), Detail::kNotPassedMessage);
}

// Two screens of post 42. A refused like changes neither; an accepted one appears once on both,
// because the change is announced only after the server's code 200.
TEST_F(PostDetailTest, ALikeShowsOnEveryOpenScreenOfThePostOnlyAfterTheServerTookIt) {
  answer("Moments/Detail", detailReply());
  auto first = openDetail();
  auto second = pushDetail();
  answer("Moments/Praise", {{"code", 500}, {"msg", "稍后再试"}});
  // "1" is the liking direction; "2" further down takes the like back.
  second->likeWebRequest("1");
  settle();
  EXPECT_EQ(likesBy(*first, "me"), 0u);
  EXPECT_EQ(likesBy(*second, "me"), 0u);

  answer("Moments/Praise", {{"code", 200}});
  second->likeWebRequest("1");
  settle();
  EXPECT_EQ(likesBy(*first, "me"), 1u);
  EXPECT_EQ(likesBy(*second, "me"), 1u);
  // isLiked is set on the other screen too, not only on the one that sent the request.
  EXPECT_TRUE(first->postData()->isLiked);
  EXPECT_EQ(server.requestsTo(api("Moments/Praise")).back().formValue("type"), "1");

  // The same like announced again (by the feed, say) is not counted twice; taking it back clears it.
  base::Value again{{"type", "1"}, {"mid", "42"}, {"typeId", "3"}};
  VQNotificationHelper::sharedInstance().postNotificationFriendCirclePostOperation(VQNotificationHelper::kPostLikeChanged,
                                                                                   &again);
  EXPECT_EQ(likesBy(*first, "me"), 1u);
  second->likeWebRequest("2");
  settle();
  EXPECT_EQ(likesBy(*first, "me"), 0u);
  EXPECT_FALSE(second->postData()->isLiked);
}

// The answers are held so the requests are in flight when the sending screen is popped and
// destroyed. They are then released, and the remaining screen must still receive both the like and
// comment c3.
TEST_F(PostDetailTest, ALikeAndACommentAnsweredAfterTheScreenWasLeftStillReachTheOtherScreens) {
  answer("Moments/Detail", detailReply());
  auto first = openDetail();
  auto second = pushDetail();
  hold("Moments/Praise", {{"code", 200}});
  hold("Moments/Comment", {{"code", 200}, {"id", "c3"}});
  second->likeWebRequest("1");
  auto field = second->inputTextView()->myTextView();
  field->becomeFirstResponder();
  ASSERT_TRUE(driver.typeText("走之前说"));
  driver.pressReturn();
  // Both requests must have reached the server before the screen goes, or the test would only show
  // that nothing was sent.
  ASSERT_TRUE(waitForRequests("Moments/Praise", 1));
  ASSERT_TRUE(waitForRequests("Moments/Comment", 1));

  navigation->popViewController(false);
  // Waiting for the pop animation to stop lets the navigation controller drop its hold on the
  // screen.
  ASSERT_TRUE(testing::Driver::stopMoving());
  std::weak_ptr<Detail> gone = second;
  // Both the screen and its text view are dropped here, so the weak pointer can show the screen is
  // gone before the held answers arrive.
  second.reset();
  field.reset();
  ASSERT_TRUE(gone.expired()) << "the screen outlived its leaving";
  // Only now are the held answers sent, to requests whose screen no longer exists.
  releaseHeld();
  settle();
  EXPECT_EQ(likesBy(*first, "me"), 1u);
  EXPECT_EQ(commentIds(*first), (std::vector<std::string>{"c1", "c2", "c3"}));
  EXPECT_EQ(first->postData()->commentArray.back().content, "走之前说");
}

// Announcements that do not apply here: a like and a comment for post 41, deletions that give a
// row index but no known id (0 with no id, 7 with "nope"), and a post deletion. None may change
// the comments or add a like.
TEST_F(PostDetailTest, OperationsOnAnotherPostOrOnRowsThisScreenLacksChangeNothing) {
  answer("Moments/Detail", detailReply());
  auto detail = openDetail();
  const auto before = commentIds(*detail);
  struct Case {
    int32_t type;
    base::Value payload;
  };
  const std::vector<Case> cases = {
      {VQNotificationHelper::kPostLikeChanged, {{"type", "1"}, {"mid", "41"}}},
      {VQNotificationHelper::kCommentAdded, {{"mid", "41"}, {"commentId", "x"}, {"labelIndex", -2}, {"content", "别处"}}},
      {VQNotificationHelper::kCommentDeleted, {{"mid", "42"}, {"labelIndex", 0}}},
      {VQNotificationHelper::kCommentDeleted, {{"mid", "42"}, {"labelIndex", 7}, {"commentId", "nope"}}},
      {VQNotificationHelper::kPostDeleted, {{"mid", "42"}}},
  };
  // Each case is copied, because the payload is passed by non-const pointer.
  for (auto c : cases) {
    VQNotificationHelper::sharedInstance().postNotificationFriendCirclePostOperation(c.type, &c.payload);
    settle();
    EXPECT_EQ(commentIds(*detail), before) << c.payload.dump();
    EXPECT_EQ(likesBy(*detail, "me"), 0u);
  }
  // A reply from another screen whose row index means nothing here names its member itself.
  base::Value reply{{"mid", "42"}, {"commentId", "c9"}, {"labelIndex", 5}, {"content", "回你"},
                    {"re_uid", "9"}, {"re_uname", "乙"}};
  VQNotificationHelper::sharedInstance().postNotificationFriendCirclePostOperation(VQNotificationHelper::kCommentAdded,
                                                                                   &reply);
  // The reply is appended as the third comment with re_uname "乙" taken from the payload.
  ASSERT_EQ(detail->postData()->commentArray.size(), 3u);
  EXPECT_EQ(detail->postData()->commentArray.back().re_uname, "乙");
}

// A comment and then a reply, both sent from the second screen, must land on both screens. The
// recorded labelIndex shows which comment each answered.
TEST_F(PostDetailTest, ACommentAndAReplyReachBothScreensWithTheAnsweredMember) {
  answer("Moments/Detail", detailReply());
  auto first = openDetail();
  auto second = pushDetail();
  // The comment answered, as announced: -1 for none, else its index.
  std::vector<int64_t> announced;
  // The observer reads labelIndex from every post-operation announcement whose object is a
  // base::Value.
  auto observer = VQNotificationHelper::sharedInstance().addNotificationFriendCirclePostOperation(
      [&](const base::Notification& n) {
        if (auto info = std::any_cast<base::Value>(&n.object)) announced.push_back(base::intValue(*info, "labelIndex"));
      });
  answer("Moments/Comment", {{"code", 200}, {"id", "c3"}});
  send(*second, "说得好");
  auto sent = server.requestsTo(api("Moments/Comment"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formValue("content"), "说得好");
  // A plain comment sends no re_uid field at all, not an empty one.
  EXPECT_FALSE(hasField(sent[0], "re_uid"));
  EXPECT_EQ(commentIds(*first), (std::vector<std::string>{"c1", "c2", "c3"}));
  EXPECT_EQ(commentIds(*second), (std::vector<std::string>{"c1", "c2", "c3"}));

  // A tap on one's own comment does nothing; on another's it makes that member the target.
  ASSERT_TRUE(tapComment(*second, 1));
  settle();
  EXPECT_EQ(second->inputTextView()->myTextView()->placeholder(), "评论");
  // Index 0 is c1 by uid 9, "乙", so the hint becomes a reply to that member.
  ASSERT_TRUE(tapComment(*second, 0));
  settle();
  EXPECT_EQ(second->inputTextView()->myTextView()->placeholder(), "回复乙:");
  answer("Moments/Comment", {{"code", 200}, {"id", "c4"}});
  send(*second, "同意");
  sent = server.requestsTo(api("Moments/Comment"));
  ASSERT_EQ(sent.size(), 2u);
  // The reply names the answered member's uid, 9.
  EXPECT_EQ(sent[1].formValue("re_uid"), "9");
  for (const auto& screen : {first, second}) {
    ASSERT_EQ(screen->postData()->commentArray.size(), 4u);
    EXPECT_EQ(screen->postData()->commentArray.back().re_uid, "9");
    EXPECT_EQ(screen->postData()->commentArray.back().re_uname, "乙");
  }
  EXPECT_TRUE(driver.hasText("回复乙: 同意"));
  // Removed before comparing, so only the two sends are counted: -1 for the plain comment, 0 for
  // the reply to comment 0.
  VQNotificationHelper::sharedInstance().removeNotificationFriendCirclePostOperation(observer);
  EXPECT_EQ(announced, (std::vector<int64_t>{-1, 0}));
}

// With the emoticon panel open, choosing whom to answer must return the bar to the keyboard, focus
// the field and show the reply hint.
TEST_F(PostDetailTest, ChoosingWhomToAnswerBringsTheBarBackFromTheEmoticonsToTheKeyboard) {
  answer("Moments/Detail", detailReply());
  auto detail = openDetail();
  auto bar = detail->inputTextView();
  ASSERT_TRUE(bar);
  // buttonRightOne switches the bar to StatusEmoji, as the next assertion checks.
  ASSERT_TRUE(driver.tap(bar->buttonRightOne()));
  settle();
  ASSERT_EQ(bar->currentToolBarStatus(), VQInputTextView::StatusEmoji);
  auto field = bar->myTextView();

  ASSERT_TRUE(tapComment(*detail, 0));
  settle();
  EXPECT_EQ(bar->currentToolBarStatus(), VQInputTextView::StatusKeyboard);
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ(field->placeholder(), "回复乙:");
}

// When text is already typed, tapping another's comment asks first. Cancel keeps both the text and
// the "评论" hint; choosing the reply keeps the text and changes only the hint.
TEST_F(PostDetailTest, WithTextTypedAReplyAsksFirstAndCancelKeepsTheText) {
  answer("Moments/Detail", detailReply());
  auto detail = openDetail();
  auto field = detail->inputTextView()->myTextView();
  field->becomeFirstResponder();
  settle();
  driver.typeText("草稿");
  ASSERT_TRUE(tapComment(*detail, 0));
  settle();
  // The question offers a button reading "回复乙".
  EXPECT_TRUE(driver.hasText("回复乙"));
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
  EXPECT_EQ(field->text(), "草稿");
  EXPECT_EQ(field->placeholder(), "评论");
  ASSERT_TRUE(tapComment(*detail, 0));
  settle();
  ASSERT_TRUE(driver.answerAlert("回复乙"));
  settle();
  EXPECT_EQ(field->text(), "草稿");
  EXPECT_EQ(field->placeholder(), "回复乙:");
}

// Four kinds of failure for a reply to 乙: a refused code, an HTTP 500 with a text body, a body cut
// short and invalid JSON. Each must add nothing and leave text and target in the bar for a retry.
TEST_F(PostDetailTest, AFailedCommentComesBackWithItsTargetAndAddsNothing) {
  answer("Moments/Detail", detailReply());
  auto detail = openDetail();
  const std::string path = api("Moments/Comment");
  struct Case {
    const char* name;
    std::function<void()> fail;
  };
  const std::vector<Case> cases = {
      {"refused", [&] { server.reply(path, Reply::json({{"code", 500}, {"msg", "评论失败"}})); }},
      {"server error", [&] { server.reply(path, Reply::text("down", "text/plain", 500)); }},
      {"cut mid-body", [&] {
         server.reply(path, Reply::json({{"code", 200}, {"id", "c9"}}));
         // The answer itself reads as success; only the damaged delivery makes it fail.
         server.setHostile(path, Hostility::TruncatedBody);
       }},
      {"invalid JSON", [&] {
         server.reply(path, Reply::json({{"code", 200}, {"id", "c9"}}));
         server.setHostile(path, Hostility::InvalidJson);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The failure setup is installed before the reply target is chosen and the text is sent.
    c.fail();
    ASSERT_TRUE(tapComment(*detail, 0));  // a reply to 乙
    settle();
    send(*detail, "留言");
    // A non-empty status means the HUD is showing something for the failure.
    EXPECT_NE(VQProgressHUD::currentStatus(), "") << "the failure is shown";
    VQProgressHUD::dismiss();
    EXPECT_EQ(commentIds(*detail), (std::vector<std::string>{"c1", "c2"}));
    // Opened again, the bar holds the text and still answers 乙.
    auto field = detail->inputTextView()->myTextView();
    ASSERT_TRUE(driver.tap(field));
    settle();
    EXPECT_EQ(field->text(), "留言");
    EXPECT_EQ(field->placeholder(), "回复乙:");
    // Hostility is cleared before the success answer is installed, so the retry gets an intact
    // reply.
    server.setHostile(path, std::nullopt);
    // Each case gets a different id ("n" + the case name), so the comment added on retry is that
    // case's own.
    server.reply(path, Reply::json({{"code", 200}, {"id", std::string("n") + c.name}}));
    ASSERT_TRUE(driver.pressReturn());
    settle();
    const auto sent = server.requestsTo(path);
    // Requests accumulate across cases, so the failed send and the retry are read from the end:
    // second to last and last.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2].formValue("re_uid"), "9");
    EXPECT_EQ(sent.back().formValue("content"), "留言");
    EXPECT_EQ(sent.back().formValue("re_uid"), "9") << "the retry answers the same member";
    ASSERT_EQ(detail->postData()->commentArray.size(), 3u);
    EXPECT_EQ(detail->postData()->commentArray.back().re_uid, "9");
    // The comment goes again from the list the next case starts with.
    answer("Moments/Detail", detailReply());
    detail = openDetail();
  }
}

// The server took a comment whose answer names no id: it is shown and its text not handed back, and
// the post is loaded again for the comment's id, without which the user's own comment could not be
// deleted (the deletion would name no comment).
TEST_F(PostDetailTest, ACommentTheServerTookWithoutAnIdIsShownAndCanStillBeDeleted) {
  // The first comment answer has code 200 but no id; the detail answer installed next is what the
  // reload receives.
  answer("Moments/Detail", detailReply());
  auto detail = openDetail();
  answer("Moments/Comment", {{"code", 200}});
  // The post as the server now holds it, the new comment with its id.
  base::Value stored = detailReply();
  // The reload's answer is the post with the new comment appended as c3, owned by "me".
  stored["data"]["comment"].push_back(comment("c3", "me", "我", "留言"));
  answer("Moments/Detail", stored);
  send(*detail, "留言");
  // An empty status means no error was shown, and the emptied bar shows the text was not handed
  // back.
  EXPECT_EQ(VQProgressHUD::currentStatus(), "") << "no error: the comment was taken";
  EXPECT_EQ(detail->inputTextView()->myTextView()->text(), "");
  EXPECT_EQ(commentIds(*detail), (std::vector<std::string>{"c1", "c2", "c3"})) << "loaded again for its id";
  EXPECT_TRUE(driver.findContainingText("留言"));

  answer("moments/deletecomment", {{"code", 200}});
  // Row index 2 is the new comment; the deletion names c3, the id known only through the reload.
  EXPECT_EQ(deleteComment(*detail, 2), std::vector<std::string>{"c3"});
  EXPECT_EQ(commentIds(*detail), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_FALSE(driver.findContainingText("留言"));
}

// A new solution announced for the post counts one more, a count past the 64-bit range too (sent as
// text or as a number): it never wraps nor falls below the count shown.
TEST_F(PostDetailTest, ANewSolutionCountsOneMoreWhateverTheCountsSize) {
  for (const auto& c : counts_one_more::all()) {
    SCOPED_TRACE(c.sent.dump());
    base::Value reply = detailReply();
    reply["data"]["solution_num"] = c.sent;
    answer("Moments/Detail", reply);
    auto detail = openDetail();
    // A solution announcement for post 42 raises solution_num by one and sets my_accept to "1".
    base::Value operation{{"mid", "42"}, {"typeId", "3"}};
    VQNotificationHelper::sharedInstance().postNotificationFriendCirclePostOperation(VQNotificationHelper::kSolutionPublished,
                                                                                     &operation);
    settle();
    EXPECT_EQ(detail->postData()->solution_num, c.oneMore);
    EXPECT_EQ(detail->postData()->my_accept, "1");
  }
}

// Only the user's own comment has a delete button. Deleting it from the second screen removes it
// by id from both screens.
TEST_F(PostDetailTest, DeletingOnesOwnCommentRemovesItEverywhereByItsId) {
  answer("Moments/Detail", detailReply());
  auto first = openDetail();
  auto second = pushDetail();
  answer("moments/deletecomment", {{"code", 200}});
  // Comment 0 belongs to uid 9, so there is no button to tap, and no question is shown afterwards.
  EXPECT_FALSE(tapCommentDelete(*second, 0)) << "someone else's comment has no delete button";
  settle();
  EXPECT_FALSE(driver.answerAlert("确定"));
  // Comment 1 is c2 by "me", the only id that deletion sends.
  EXPECT_EQ(deleteComment(*second, 1), std::vector<std::string>{"c2"});
  EXPECT_EQ(commentIds(*first), (std::vector<std::string>{"c1"}));
  EXPECT_EQ(commentIds(*second), (std::vector<std::string>{"c1"}));
}

// An id the server sends as a number is sent back as the number it sent, one past the signed 64-bit
// range too: deleting the comment addresses that comment, not another.
TEST_F(PostDetailTest, ACommentIdSentAsALargeNumberIsSentBackAsReceived) {
  // Each case puts a JSON number as the id of comment 1, the user's own, and expects the deletion
  // to send the same digits back; "1e18" is expected back written out in digits.
  const struct {
    const char* json;
    const char* sentBack;
  } cases[] = {
      {"9223372036854775808", "9223372036854775808"},    // 2^63
      {"18446744073709551615", "18446744073709551615"},  // 2^64 - 1
      {"1e18", "1000000000000000000"},
  };
  answer("moments/deletecomment", {{"code", 200}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Clearing per case lets deleteComment return only this case's deletion.
    server.clearRequests();
    base::Value reply = detailReply();
    // parseJson keeps the id as a JSON number rather than as text.
    reply["data"]["comment"][1]["id"] = base::parseJson(c.json);
    answer("Moments/Detail", reply);
    auto detail = openDetail();
    EXPECT_EQ(deleteComment(*detail, 1), std::vector<std::string>{c.sentBack});
    EXPECT_EQ(commentIds(*detail), (std::vector<std::string>{"c1"}));
  }
}

// The tag row is measured when the post arrives; a like, a comment or a deleted comment changes the
// rows below it and leaves the tag row as tall as it was drawn.
TEST_F(PostDetailTest, TheTagRowKeepsItsHeightThroughLikesAndComments) {
  struct Case {
    const char* what;
    bool ownComment;  // the post arrives with one comment of the current user's
    std::function<void(Detail&)> act;
    size_t commentsAfter;
  };
  const std::vector<Case> cases = {
      {"like", false,
       [this](Detail& d) {
         answer("Moments/Praise", {{"code", 200}});
         d.likeWebRequest("1");
         settle();
       },
       0},
      {"comment", false,
       [this](Detail& d) {
         answer("Moments/Comment", {{"code", 200}, {"id", "c9"}});
         send(d, "第一句");
       },
       1},
      {"deleted comment", true,
       [this](Detail& d) {
         answer("moments/deletecomment", {{"code", 200}});
         ASSERT_TRUE(tapCommentDelete(d, 0));
         settle();
         ASSERT_TRUE(driver.answerAlert("确定"));
         settle();
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    base::Value reply = detailReply();
    // Without likes and with the case's comment list, only the action changes the rows below the
    // tags.
    reply["data"]["zan"] = base::Value::array();
    reply["data"]["comment"] = c.ownComment ? base::Value::array({comment("c1", "me", "我", "我的")}) : base::Value::array();
    reply["data"]["tags"] = base::Value::array({{{"id", "1"}, {"name", "学习"}}, {{"id", "2"}, {"name", "工作"}}});
    answer("Moments/Detail", reply);
    auto detail = openDetail();
    // Row 0 is the tag row; its height must be non-zero, or an unchanged height would prove
    // nothing.
    const gfx::Rect tagsBefore = detail->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_GT(tagsBefore.height(), 0);
    c.act(*detail);
    EXPECT_EQ(detail->postData()->commentArray.size(), c.commentsAfter);
    EXPECT_EQ(detail->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), tagsBefore.height());
    // Row 1, the like row, must start exactly where the tag row ended when first drawn.
    EXPECT_EQ(detail->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(1, 0)).y(), tagsBefore.maxY())
        << "the like row follows the tags as they were drawn";
  }
}

// The post is made the user's own, so the header shows a delete button. A refused deletion neither
// announces nor leaves; an accepted one announces kPostDeleted and pops back to the first screen.
TEST_F(PostDetailTest, DeletingThePostIsAnnouncedAndLeavesTheScreen) {
  base::Value reply = detailReply();
  reply["data"]["uid"] = "me";
  answer("Moments/Detail", reply);
  auto first = openDetail();
  auto second = pushDetail();
  // -1 marks that nothing was announced; it stays -1 through the 403 answer.
  int32_t announced = -1;
  auto token = VQNotificationHelper::sharedInstance().addNotificationFriendCirclePostOperation(
      [&](const base::Notification& n) { announced = VQNotificationHelper::postOperationType(n); });
  // The refusal's code is 403, so the screen stays on top.
  answer("moments/delete", {{"code", 403}, {"msg", "只能删除自己的帖子"}});
  ASSERT_TRUE(second->header()->deleteButton());
  EXPECT_FALSE(second->header()->deleteButton()->isHidden());
  ASSERT_TRUE(driver.tap(second->header()->deleteButton()));
  settle();
  ASSERT_TRUE(driver.answerAlert("确定"));
  settle();
  EXPECT_EQ(announced, -1);
  EXPECT_EQ(navigation->topViewController(), second);

  answer("moments/delete", {{"code", 200}});
  ASSERT_TRUE(driver.tap(second->header()->deleteButton()));
  settle();
  ASSERT_TRUE(driver.answerAlert("确定"));
  settle();
  EXPECT_EQ(announced, VQNotificationHelper::kPostDeleted);
  EXPECT_EQ(navigation->topViewController(), first);
  // The deletion request names the post by mid "42".
  EXPECT_EQ(server.requestsTo(api("moments/delete")).back().formValue("mid"), "42");
}

// With "accept" set to "1" the header still keeps the solution-state button hidden, and a hidden
// button cannot be tapped. Made visible, a tap opens the solution tabs for post 42, which ask for
// the solution list once.
TEST_F(PostDetailTest, TheHeadersSolutionStateButtonIsHiddenAndWhenShownOpensThePostsSolutions) {
  base::Value reply = detailReply();
  reply["data"]["accept"] = "1";
  answer("Moments/Detail", reply);
  answer("moments/getSolutionList", {{"code", 200}, {"data", base::Value::array({{{"sid", "5"}, {"name", "王芳"}, {"uid", "a"}}})}});
  auto detail = openDetail();
  auto button = detail->header()->acceptanceStatusButton();
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->isHidden()) << "the header keeps the solution state hidden";
  EXPECT_FALSE(driver.tap(button));
  settle();
  EXPECT_EQ(navigation->topViewController(), detail);

  // Shown, its tap opens the post's solution tabs.
  button->setHidden(false);
  ASSERT_TRUE(driver.tap(button));
  settle();
  auto tabs = std::dynamic_pointer_cast<VQFriendCircleSolutionViewController>(navigation->topViewController());
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->mid, "42");
  // Exactly one list request, carrying the post's mid.
  ASSERT_EQ(server.requestsTo(api("moments/getSolutionList")).size(), 1u);
  EXPECT_EQ(server.requestsTo(api("moments/getSolutionList")).front().formValue("mid"), "42");
}

// A short video ("video_type" "1") served by the test server. Whether it downloads and plays by
// itself depends on the network kind and the autoplay setting, per the case table.
TEST_F(PostDetailTest, TheHeadersShortVideoStartsByTheAutoplaySettingAndTheNetworkKind) {
  auto bytes = testing_support::demoVideo("moment-short.mp4");
  ASSERT_TRUE(bytes);
  server.reply("/files/clip.mp4", testing_support::Reply::text(*bytes, "video/mp4"));
  base::Value reply = detailReply();
  reply["data"]["video"] = server.url() + "/files/clip.mp4";
  reply["data"]["video_type"] = "1";
  answer("Moments/Detail", reply);
  // Monitoring is started so that setNetworkKind below is what the screen sees.
  net::Reachability::shared().startMonitoring();
  using Kind = net::Reachability::NetworkKind;
  struct Case {
    Kind kind;
    uint64_t setting;
    bool starts;
  };
  const std::vector<Case> cases = {
      {Kind::WiFi, VQApplicationConfigHelper::kAutoplayMobileAndWiFi, true},
      {Kind::WiFi, VQApplicationConfigHelper::kAutoplayWiFiOnly, true},
      {Kind::WiFi, VQApplicationConfigHelper::kAutoplayOff, false},
      {Kind::Cellular, VQApplicationConfigHelper::kAutoplayMobileAndWiFi, true},
      {Kind::Cellular, VQApplicationConfigHelper::kAutoplayWiFiOnly, false},
  };
  for (const auto& c : cases) {
    // Clearing the downloaded short videos makes each case fetch the file anew, so the request
    // count shows whether this case started the download.
    std::filesystem::remove_all(base::Device::documents() / "shortVideo");
    net::Reachability::shared().setNetworkKind(c.kind);
    VQApplicationConfigHelper::shareApplicationConfig().setShortVideoAutoplay(c.setting);
    // The server's count accumulates across cases, so only the difference made by opening this
    // screen is compared.
    const size_t before = server.requestsTo("/files/clip.mp4").size();
    auto detail = openDetail();
    const auto& video = detail->header()->video();
    EXPECT_EQ(server.requestsTo("/files/clip.mp4").size() - before, c.starts ? 1u : 0u) << c.setting;
    ASSERT_EQ(video->player() != nullptr, c.starts) << c.setting;
    if (!c.starts) {
      // A tap on the waiting overlay downloads whatever the setting.
      detail->header()->autoDownloadShortVideo(true);
      settle();
      ASSERT_TRUE(video->player());
    }
    // Muted, playing as the shown post, and marked downloaded in the post data.
    EXPECT_TRUE(video->player()->isMuted());
    EXPECT_TRUE(video->isPlayingShownPost());
    EXPECT_EQ(detail->postData()->shortVideoCellStatus, VQFriendCircleInlineVideo::kDownloaded);
    // A like redraws the header but keeps the video that plays.
    answer("Moments/Praise", {{"code", 200}});
    detail->likeWebRequest("1");
    settle();
    ASSERT_TRUE(video->playerView());
    size_t players = 0;
    // After the redraw exactly one player view may remain among the images view's subviews: the
    // same video keeps playing and no second one is added.
    for (const auto& view : detail->header()->imagesView()->subviews()) {
      if (std::dynamic_pointer_cast<services::VideoPlayerView>(view)) ++players;
    }
    EXPECT_EQ(players, 1u) << c.setting;
  }
}

// A long video ("video_type" "3") is never fetched on opening, even on WiFi. A tap on its still
// presents the movie player, which plays until "完成" dismisses it.
TEST_F(PostDetailTest, ALongVideoPlaysInTheMoviePlayerUntilDone) {
  auto bytes = testing_support::demoVideo("moment-long.mp4");
  ASSERT_TRUE(bytes);
  server.reply("/files/long.mp4", testing_support::Reply::text(*bytes, "video/mp4"));
  base::Value reply = detailReply();
  reply["data"]["video"] = server.url() + "/files/long.mp4";
  reply["data"]["video_type"] = "3";
  answer("Moments/Detail", reply);
  net::Reachability::shared().startMonitoring();
  net::Reachability::shared().setNetworkKind(net::Reachability::NetworkKind::WiFi);
  settle();
  auto detail = openDetail();
  EXPECT_TRUE(server.requestsTo("/files/long.mp4").empty()) << "a long video never downloads by itself";

  // A tap on the still.
  auto still = driver.findAll([](const ui::View& v) { return v.accessibilityLabel() == "long video"; });
  ASSERT_EQ(still.size(), 1u);
  ASSERT_TRUE(driver.tap(still.front()));
  settle();
  auto player = std::dynamic_pointer_cast<services::MoviePlayerViewController>(navigation->presentedViewController());
  ASSERT_TRUE(player);
  ASSERT_TRUE(player->moviePlayer()->isPlaying());
  // The movie's first picture fills the middle of the screen (above the bar moving across it).
  const gfx::Rect screen = ui::Screen::main().bounds();
  // The pixel is taken 50 points above the middle of the screen, clear of the bar, and compared
  // per channel with a tolerance of 8.
  const gfx::Pixel shown = ui::Renderer::renderScreen(1)->pixelAt(int(screen.midX()), int(screen.midY() - 50));
  EXPECT_NEAR(shown.r, 200, 8);
  EXPECT_NEAR(shown.g, 60, 8);
  EXPECT_NEAR(shown.b, 40, 8);

  // Dismissing returns to the detail screen with nothing presented.
  ASSERT_TRUE(driver.tap("完成"));
  settle();
  EXPECT_FALSE(navigation->presentedViewController());
  EXPECT_EQ(navigation->topViewController(), detail);
}

}  // namespace

// A comment and a like are taken only when their answer's "code" reads wholly as 200 (send_answers),
// as every send and toggle reads it. Any other answer adds nothing and says the server's "msg", the
// error mark alone without one, or that a reply that is no object cannot be read; a comment's text
// and its target stay in the bar.
TEST_F(PostDetailTest, ACommentAndALikeAreTakenOnlyWhenTheirCodeReadsWhollyAs200) {
  // send_answers::all gives, for each answer shape, the reply, whether it counts as taken and the
  // overlay text expected; the extra {"id", "c3"} goes into the replies. The same answer is used
  // for the comment and for the like.
  for (const auto& a : send_answers::all({{"id", "c3"}})) {
    SCOPED_TRACE(a.name);
    answer("Moments/Detail", detailReply());
    auto detail = openDetail();
    server.reply(api("Moments/Comment"), a.reply);
    server.reply(api("Moments/Praise"), a.reply);
    // For an answer that fails, the overlay is read as soon as the HUD appears, before settling;
    // if it never appears, kNoError is returned and compared. For a taken answer, the overlay is
    // read after settling.
    auto shownOnceAnswered = [&] {
      std::string shown = error_overlay::kNoError;
      if (!a.taken && testing::Driver::waitUntil([] { return VQProgressHUD::isVisible(); })) shown = error_overlay::drawn();
      settle();
      return a.taken ? error_overlay::drawn() : shown;
    };

    // The comment replies to 乙, so a failure must also keep the reply target.
    ASSERT_TRUE(tapComment(*detail, 0));  // a reply to 乙
    settle();
    // Clears any HUD left by the tap, so shownOnceAnswered sees only the answer's.
    VQProgressHUD::dismiss();
    send(*detail, "留言");
    ASSERT_TRUE(waitForRequests("Moments/Comment", 1));
    EXPECT_EQ(server.requestsTo(api("Moments/Comment")).back().formValue("re_uid"), "9");
    EXPECT_EQ(shownOnceAnswered(), a.shown) << "the comment";
    EXPECT_EQ(commentIds(*detail), a.taken ? (std::vector<std::string>{"c1", "c2", "c3"})
                                           : (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(detail->inputTextView()->myTextView()->text(), a.taken ? "" : "留言");
    if (!a.taken) {
      EXPECT_EQ(detail->inputTextView()->myTextView()->placeholder(), "回复乙:") << "and so does its target";
    }

    VQProgressHUD::dismiss();
    // The more icon opens the like-and-comment view; waiting for the movement to stop lets the
    // like button be tapped.
    ASSERT_TRUE(driver.tap(driver.findByPicture(VQFriendCircleLayout::kMoreIcon)));
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_TRUE(driver.tap(detail->header()->likeButton()));
    ASSERT_TRUE(waitForRequests("Moments/Praise", 1));
    EXPECT_EQ(server.requestsTo(api("Moments/Praise")).back().formValue("type"), "1");
    EXPECT_EQ(shownOnceAnswered(), a.shown) << "the like";
    EXPECT_EQ(likesBy(*detail, "me"), a.taken ? 1u : 0u);
    EXPECT_EQ(detail->postData()->isLiked, a.taken);
    // Clearing makes the next case's waitForRequests(..., 1) wait for that case's own requests.
    server.clearRequests();
    VQProgressHUD::dismiss();
  }
}

// A comment that came without its author's name is answered under "回复:" (the sheet's button reads
// "回复"), a failed reply comes back under the same hint, and a reply to a member whose name is
// missing reads "回复: " and its text; never "(null)".
TEST_F(PostDetailTest, ACommentWithoutANameIsAnsweredUnderReplyAlone) {
  // c1 comes without "uname"; c2, by 丙, replies to uid 9 without "re_uname". The reply row must
  // read "回复: 好的", never a placeholder word for the missing name.
  base::Value reply = detailReply();
  reply["data"]["comment"] = base::Value::array(
      {{{"id", "c1"}, {"uid", "9"}, {"content", "无名之评"}, {"time", "1767600000"}},
       {{"id", "c2"}, {"uid", "8"}, {"uname", "丙"}, {"re_uid", "9"}, {"content", "好的"}, {"time", "1767600000"}}});
  answer("Moments/Detail", reply);
  auto detail = openDetail();
  EXPECT_TRUE(driver.hasText("回复: 好的"));

  auto field = detail->inputTextView()->myTextView();
  field->becomeFirstResponder();
  settle();
  // Text is typed before choosing the target, so the choice goes through the question sheet.
  ASSERT_TRUE(driver.typeText("留言"));
  ASSERT_TRUE(tapComment(*detail, 0));
  settle();
  auto sheet = driver.currentAlert();
  ASSERT_TRUE(sheet);
  // With no name, the sheet's reply button reads "回复" alone, beside "取消".
  EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"回复", "取消"}));
  ASSERT_TRUE(driver.answerAlert("回复"));
  settle();
  EXPECT_EQ(field->placeholder(), "回复:");
  EXPECT_EQ(field->text(), "留言");

  // A refused reply must keep the text and the bare "回复:" hint while still sending re_uid "9".
  answer("Moments/Comment", {{"code", 500}, {"msg", "评论失败"}});
  ASSERT_TRUE(driver.tap(field));
  settle();
  ASSERT_TRUE(driver.pressReturn());
  settle();
  VQProgressHUD::dismiss();
  EXPECT_EQ(server.requestsTo(api("Moments/Comment")).back().formValue("re_uid"), "9");
  ASSERT_TRUE(driver.tap(field));
  settle();
  EXPECT_EQ(field->text(), "留言");
  EXPECT_EQ(field->placeholder(), "回复:");
  // No text on screen may contain "null", for either missing name.
  EXPECT_FALSE(driver.findContainingText("null"));
}

// The generic comment thread with rows of its own, paged by the last row's id: the key each page is
// asked with, late and failed pages, and the reply target each send carries to its answer.
#include "features/shared/VQCommentThreadOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "core/ui/VQProgressHUD.h"
#include "tests/support/ScreenHarness.h"

namespace {

// The row type the thread is built for: id serves as the paging key through commentKeyOf, and uid
// is what a reply sends as re_uid.
struct Note {
  std::string id, uid, text;
};
using Thread = VQCommentThreadOf<Note>;

// An owner that pages "T/List" by "last_id" and sends to "T/Send" with "re_uid" on a reply.
class Owner : public Thread::Owner {
 public:
  std::string commentListPath() const override { return "T/List"; }
  std::string commentSendPath() const override { return "T/Send"; }
  // Only last_id goes up with each page request; keysAsked shows the first page is asked with "0"
  // and later pages with the previous page's last key.
  base::Value commentPageParameters(const PagedFeed::Page& page) override { return {{"last_id", page.lastID}}; }
  // Without a "data" array there are no rows at all; the "no list" case below, whose data is a
  // string, expects this to be reported as Malformed.
  std::optional<Thread::Rows> commentRowsOf(const base::Value& reply) override {
    const base::Value* data = base::member(reply, "data");
    if (!data || !data->is_array()) return std::nullopt;
    Thread::Rows rows;
    for (const auto& row : *data) {
      rows.push_back({base::stringValue(row, "id"), base::stringValue(row, "uid"), base::stringValue(row, "text")});
    }
    return rows;
  }
  std::string commentKeyOf(const Note& row) override { return row.id; }
  // content is always sent, and re_uid only when there is a target, so a top-level comment has no
  // re_uid field; the last test checks that for each of the four sends.
  base::Value commentSendParameters(const std::string& text, const Thread::Target& target) override {
    base::Value parameters{{"content", text}};
    if (target) parameters["re_uid"] = target->uid;
    return parameters;
  }
  // A reply without an id yields no row, so "无编号" never reaches commentSent, although its request
  // answered 200.
  std::optional<Note> commentSentRow(const base::Value& reply, const std::string& text, const Thread::Target&) override {
    const std::string id = base::stringValue(reply, "id");
    if (id.empty()) return std::nullopt;
    return Note{id, "me", text};
  }
  void commentPageFailed(const PagedFeed::Page&, Thread::Failure failure, const std::string&) override {
    failures.push_back(failure);
  }
  void commentSent(const Note& row, const Thread::Target& target) override {
    // A top-level comment records "(none)" as its target id, so the sorted list can be compared in
    // one expectation.
    sent.push_back({row.text, target ? target->id : "(none)"});
  }

  std::vector<Thread::Failure> failures;
  std::vector<std::pair<std::string, std::string>> sent;  // text, the id of the comment replied to
};

// Builds count rows numbered from `from`: notes(1, 10) gives ids r1 to r10, and notes(11, 10,
// true) gives r11 to r19 followed by one empty id.
base::Value notes(int from, int count, bool lastWithoutId = false) {
  base::Value data = base::Value::array();
  for (int n = from; n < from + count; ++n) {
    const std::string id = lastWithoutId && n == from + count - 1 ? "" : "r" + std::to_string(n);
    data.push_back({{"id", id}, {"uid", "u" + std::to_string(n)}, {"text", "第" + std::to_string(n) + "条"}});
  }
  return data;
}

class CommentThreadOfTest : public ScreenHarness {
 protected:
  // Each test starts signed in, with a new owner and a thread that pages by last id, ten rows per
  // page.
  void SetUp() override {
    signIn();
    owner = std::make_shared<Owner>();
    thread = Thread::make(owner, {.paging = PagedFeed::Paging::LastID, .pageSize = 10});
  }
  // The first page is ten rows; the page after "r10" is `next`.
  void pages(const base::Value& next) {
    // Any key other than "0" gets `next`, so the first load-more decides what each case is
    // testing; `next` is captured by value so the handler can still use it after pages returns.
    server.on(api("T/List"), [next](const testing_support::RecordedRequest& r) {
      if (r.formValue("last_id") == "0") return testing_support::Reply::json({{"code", 200}, {"data", notes(1, 10)}});
      return testing_support::Reply::json(next);
    });
  }
  // Every T/List request's last_id, in the order the server received them.
  std::vector<std::string> keysAsked() const {
    std::vector<std::string> keys;
    for (const auto& r : server.requestsTo(api("T/List"))) keys.push_back(r.formValue("last_id"));
    return keys;
  }

  std::shared_ptr<Owner> owner;
  std::shared_ptr<Thread> thread;
};

TEST_F(CommentThreadOfTest, APageAnsweredAfterARefreshIsDroppedAndTheKeyStaysWithTheRowsHeld) {
  auto release = std::make_shared<std::promise<void>>();
  auto released = release->get_future().share();
  server.on(api("T/List"), [released](const testing_support::RecordedRequest& r) {
    if (r.formValue("last_id") == "0") return testing_support::Reply::json({{"code", 200}, {"data", notes(1, 10)}});
    // The wait is capped at 60 seconds, so a test that never releases the answer ends instead of
    // blocking the server.
    released.wait_for(std::chrono::seconds(60));  // the load-more's answer comes late
    return testing_support::Reply::json({{"code", 200}, {"data", notes(11, 10)}});
  });
  thread->feed()->refresh();
  settle();
  ASSERT_EQ(thread->rows().size(), 10u);
  EXPECT_EQ(thread->feed()->next().lastID, "r10");

  thread->feed()->loadMore();
  ASSERT_TRUE(waitForRequests("T/List", 2));
  thread->feed()->refresh();  // while the load-more is out
  ASSERT_TRUE(waitForRequests("T/List", 3));
  release->set_value();  // the two answers may come in either order
  settle();
  EXPECT_EQ(thread->rows().size(), 10u) << "the late page does not land in the refreshed list";
  EXPECT_EQ(thread->rows().back().id, "r10");
  EXPECT_EQ(thread->feed()->next().lastID, "r10");
  thread->feed()->loadMore();
  settle();
  // The keys are "0" for the first refresh, "r10" for the held load-more, "0" for the second
  // refresh, and "r10" again because the dropped page never moved the key.
  EXPECT_EQ(keysAsked(), (std::vector<std::string>{"0", "r10", "0", "r10"}));
  EXPECT_EQ(thread->rows().size(), 20u);
  EXPECT_EQ(thread->rows().back().id, "r20");
}

TEST_F(CommentThreadOfTest, APageNotTakenInKeepsTheRowsAndIsAskedForAgainWithTheSameKey) {
  base::Value oversized = base::Value::array();
  // kMostRowsPerPage + 1 rows, one more than a page may hold; this case expects Unreadable.
  for (size_t n = 0; n <= PagedFeed::kMostRowsPerPage; ++n) oversized.push_back({{"id", "x"}});
  struct Case {
    const char* name;
    base::Value reply;
    std::vector<Thread::Failure> failures;
    size_t held;
  };
  const std::vector<Case> cases = {
      {"refused", {{"code", 500}, {"msg", "出错了"}}, {Thread::Failure::Refused}, 10},
      {"no list", {{"code", 200}, {"data", "列表"}}, {Thread::Failure::Malformed}, 10},
      {"oversized", {{"code", 200}, {"data", oversized}}, {Thread::Failure::Unreadable}, 10},
      {"a last row without an id", {{"code", 200}, {"data", notes(11, 10, true)}}, {}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A cleared request log and a new owner and thread for each case, so keysAsked and failures
    // count only this case's requests.
    server.clearRequests();
    owner = std::make_shared<Owner>();
    thread = Thread::make(owner, {.paging = PagedFeed::Paging::LastID, .pageSize = 10});
    pages(c.reply);
    thread->feed()->refresh();
    settle();
    thread->feed()->loadMore();
    settle();
    EXPECT_EQ(owner->failures, c.failures);
    EXPECT_EQ(thread->rows().size(), c.held);
    // The same page once more: after a refusal at once, after a failure by the footer's retry.
    thread->feed()->loadMore();
    thread->feed()->retry();
    settle();
    // In every case, including the id-less last row that was taken in, the next page is asked with
    // "r10" once more.
    EXPECT_EQ(keysAsked(), (std::vector<std::string>{"0", "r10", "r10"}));
    // Dismissed so the next case starts with no HUD showing.
    VQProgressHUD::dismiss();
  }
}

TEST_F(CommentThreadOfTest, EachSendCarriesItsOwnReplyTargetToItsAnswer) {
  // "被拒" is refused with a 500, "无编号" gets a 200 without an id, and any other text gets the id
  // "n-" plus the text.
  server.on(api("T/Send"), [](const testing_support::RecordedRequest& r) {
    const std::string text = r.formValue("content");
    if (text == "被拒") return testing_support::Reply::json({{"code", 500}, {"msg", "不能评论"}});
    if (text == "无编号") return testing_support::Reply::json({{"code", 200}});
    return testing_support::Reply::json({{"code", 200}, {"id", "n-" + text}});
  });
  // Four sends are made before any answer: two replies and two top-level comments, one of each
  // expected to fail.
  thread->send("回复", Note{"r2", "u2", "第2条"});
  thread->send("评论", std::nullopt);
  thread->send("被拒", Note{"r3", "u3", "第3条"});
  thread->send("无编号", std::nullopt);
  ASSERT_TRUE(waitForRequests("T/Send", 4));
  // Only two sends produce a row; settle then lets the other two answers finish before the checks.
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return owner->sent.size() == 2; }));
  settle();
  using Sent = std::pair<std::string, std::string>;
  std::sort(owner->sent.begin(), owner->sent.end());  // the answers may come in any order
  EXPECT_EQ(owner->sent, (std::vector<Sent>{{"回复", "r2"}, {"评论", "(none)"}}));
  for (const auto& r : server.requestsTo(api("T/Send"))) {
    SCOPED_TRACE(r.formValue("content"));
    const bool reply = r.formValue("content") == "回复" || r.formValue("content") == "被拒";
    EXPECT_EQ(r.formValue("re_uid").empty(), !reply);
  }
  EXPECT_TRUE(thread->rows().empty()) << "the owner places a kept comment";
  VQProgressHUD::dismiss();
}

}  // namespace

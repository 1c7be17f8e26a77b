// A hostile server answers a list's next page with 100,000 rows: every paged list of the
// interaction screens refuses that page whole, shows what it shows for a page that could not be
// had, keeps the rows it held and asks for the same page again.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/ui/VQProgressHUD.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleLikedPeopleViewController.h"
#include "features/interaction/VQFriendCircleSolutionAllCommentsViewController.h"
#include "features/interaction/VQFriendCircleSolutionAllLikesViewController.h"
#include "features/interaction/VQFriendCircleSolutionDetailViewController.h"
#include "features/interaction/VQFriendCircleTimeLineViewController.h"
#include "features/interaction/VQMutuallyDetailViewController.h"
#include "features/shared/VQCommentThread.h"
#include "input/InputRegistration.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "tests/features/interaction/MutualHelpFixture.h"
#include "tests/support/ScreenHarness.h"

namespace {

using testing_support::RecordedRequest;
using testing_support::Reply;

constexpr int kHostileRows = 100000;
constexpr const char* kUnreadable = "获取的数据不太正确\n(C3840)";
constexpr const char* kEarlier = "之前";

base::Value person(int n) {
  const std::string id = std::to_string(n);
  return {{"id", id}, {"favicon", ""}, {"uid", "u" + id}, {"uname", "人" + id}, {"special", "0"}};
}
base::Value like(int n) {
  const std::string id = std::to_string(n);
  return {{"id", id}, {"uname", "人" + id}, {"time", "2026-01-05 08:00"}};
}
base::Value solutionComment(int n) {
  const std::string id = std::to_string(n);
  return {{"id", id}, {"uid", "u" + id}, {"uname", "人" + id}, {"re_uid", ""}, {"re_uname", ""},
          {"content", "评论" + id}, {"time", "2026-01-05 08:00"}};
}
base::Value post(int n) {
  return {{"mid", std::to_string(n)}, {"uid", "x"}, {"content", "帖子" + std::to_string(n)},
          {"time", "1767600000"}, {"anon", "0"}, {"img", base::Value::array()}};
}
base::Value questionAnswer(int n) { return mutual_help::answers(n, 1)[0]; }

base::Value rows(base::Value (*row)(int), int count) {
  base::Value data = base::Value::array();
  for (int n = 1; n <= count; ++n) data.push_back(row(n));
  return data;
}

// A reply of rows that name only their id: 100,000 of them stay well under the cap on a reply's
// size. Its text is written out as the JSON writer writes it (built as values and written, it
// cost the test a quarter of its time).
Reply bareRowsReply(const std::string& before, const std::string& idKey, int count) {
  Reply reply;
  reply.body = before + R"("data":[)";
  reply.body.reserve(reply.body.size() + static_cast<size_t>(count) * (idKey.size() + 14) + 2);
  for (int n = 1; n <= count; ++n) {
    if (n > 1) reply.body += ',';
    reply.body += R"({")" + idKey + R"(":")" + std::to_string(n) + R"("})";
  }
  reply.body += "]}";
  return reply;
}

class OversizedPageTest : public mutual_help::MutualHelpTest {
 protected:
  void SetUp() override {
    signIn("me");
    registerInput();
    registerInteractionScreens();
    answer("moments/getSolutionInfo", {{"code", 200}, {"data", base::Value::array()}, {"author", {{"uid", "u1"}}}});
    answer("Help/Detail", mutual_help::question());
  }
  // The list's path answers its first page with `first` and every later page with `later`.
  void answerPages(const std::string& path, const std::string& key, const std::string& firstKey, Reply first,
                   Reply later) {
    server.on(api(path), [key, firstKey, first = std::move(first), later = std::move(later)](const RecordedRequest& r) {
      return r.formValue(key) == firstKey ? first : later;
    });
  }
  std::string lastKeyAsked(const std::string& path, const std::string& key) const {
    const auto sent = server.requestsTo(api(path));
    return sent.empty() ? "<none>" : sent.back().formValue(key);
  }

  // The screen on show: its table and the rows it holds.
  struct Shown {
    std::shared_ptr<ui::TableView> table;
    std::function<size_t()> held;
  };
};

}  // namespace

TEST_F(OversizedPageTest, AHundredThousandRowPageIsRefusedAndTheRowsHeldStay) {
  struct Case {
    const char* name;
    const char* path;
    const char* key;
    const char* firstKey;
    base::Value (*row)(int);
    const char* idKey;
    int pageSize;
    std::function<Shown()> open;
    // What the overlay says after the refusal (the screens that say nothing while rows show).
    std::string message;
    // What the footer says then: the retry text, or (the solution page) its usual text.
    std::string footer = "点击重新加载";
  };
  using Liked = VQFriendCircleLikedPeopleViewController;
  using Likes = VQFriendCircleSolutionAllLikesViewController;
  using Comments = VQFriendCircleSolutionAllCommentsViewController;
  using SolutionPage = VQFriendCircleSolutionDetailViewController;
  using TimeLine = VQFriendCircleTimeLineViewController;
  using MutualDetail = VQMutuallyDetailViewController;
  const Case cases[] = {
      {"liked people", "Moments/Zanlist", "last_id", "0", person, "id", 20,
       [&] {
         auto s = open<Liked>(Liked::kStoryboard, Liked::kIdentifier, [](Liked& l) { l.mid = "1"; });
         return Shown{s->tableView(), [s] { return s->dataArray().size(); }};
       },
       kUnreadable},
      {"solution likes", "moments/getMorePraises", "last_id", "0", like, "id", 30,
       [&] {
         auto s = open<Likes>(Likes::kStoryboard, Likes::kIdentifier, [](Likes& l) { l.sid = "9"; });
         return Shown{s->tableView(), [s] { return s->likesArray().size(); }};
       },
       kEarlier},
      {"solution comments", "moments/getMoreComments", "last_id", "0", solutionComment, "id", 10,
       [&] {
         auto s = open<Comments>(Comments::kStoryboard, Comments::kIdentifier, [](Comments& c) { c.sid = "9"; });
         return Shown{s->tableView(), [s] { return s->commentsArray().size(); }};
       },
       kEarlier},
      {"solution page", "moments/getMoreComments", "last_id", "0", solutionComment, "id", 10,
       [&] {
         auto s = open<SolutionPage>(SolutionPage::kStoryboard, SolutionPage::kIdentifier,
                                           [](SolutionPage& p) { p.sid = "9"; });
         return Shown{s->tableView(), [s] { return s->commentsArray().size(); }};
       },
       "网络不给力", "查看更多信息"},
      {"timeline", "Moments/UserList", "last_id", "0", post, "mid", 10,
       [&] {
         auto s = open<TimeLine>(TimeLine::kStoryboard, TimeLine::kIdentifier,
                                       [](TimeLine& t) { t.userModel->userId = "u2"; });
         return Shown{s->tableView(), [s] { return s->dataArray().size(); }};
       },
       kUnreadable},
      {"answers of a question", "Help/GetMoreCmt", "page_index", "1", questionAnswer, "id", VQCommentThread::kPageSize,
       [&] {
         auto s = open<MutualDetail>(MutualDetail::kStoryboard, MutualDetail::kIdentifier,
                                           [](MutualDetail& d) { d.mutuallyId = "q1"; });
         return Shown{s->tableView, [s] { return s->commentThread->rowCount(); }};
       },
       kUnreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base::Value full{{"code", 200}, {"page_count", "100"}, {"data", rows(c.row, c.pageSize)}};
    answerPages(c.path, c.key, c.firstKey, Reply::json(full),
                bareRowsReply(R"({"code":200,"page_count":"100",)", c.idKey, kHostileRows));
    const Shown shown = c.open();
    ASSERT_TRUE(shown.table);
    ASSERT_EQ(shown.held(), static_cast<size_t>(c.pageSize));
    const std::string nextKey = c.key == std::string("page_index") ? "2" : std::to_string(c.pageSize);
    VQProgressHUD::showErrorWithStatus(kEarlier);
    VQProgressHUD::dismiss();

    ASSERT_TRUE(driver.scrollToFooter(*shown.table));
    settle();
    EXPECT_EQ(lastKeyAsked(c.path, c.key), nextKey);
    EXPECT_EQ(shown.held(), static_cast<size_t>(c.pageSize));
    EXPECT_EQ(VQProgressHUD::lastMessage(), c.message);
    // The footer stops (offering the same page again where the screen says so), and a drag to it
    // asks for that page.
    auto footer = ui::RefreshFooter::installedIn(*shown.table);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->stateLabel().text(), c.footer);
    answerPages(c.path, c.key, c.firstKey, Reply::json(full),
                Reply::json({{"code", 200}, {"page_count", "100"}, {"data", rows(c.row, 3)}}));
    const size_t asked = server.requestsTo(api(c.path)).size();
    ASSERT_TRUE(driver.scrollToFooter(*shown.table));
    settle();
    ASSERT_EQ(server.requestsTo(api(c.path)).size(), asked + 1);
    EXPECT_EQ(lastKeyAsked(c.path, c.key), nextKey);
    EXPECT_EQ(shown.held(), static_cast<size_t>(c.pageSize) + 3);
  }
}

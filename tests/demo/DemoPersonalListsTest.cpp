// The personal centre's lists as the demo answers them: they follow what the user does elsewhere
// (a like, a collection, a comment, a follow), a deleted draft is gone, feedback is kept, and every
// list wants a signed-in user.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/DemoActivityDrafts.h"
#include "tests/demo/DemoFixture.h"

namespace {

// The token comes from one login made as the fixture is built. Each helper adds it to the
// parameters it is given, so tests pass only the list's own fields.
class DemoPersonalListsTest : public demo_test::DemoFixture {
 protected:
  DemoPersonalListsTest() : token(login()) {}

  // The ids of one page of a list.
  std::vector<std::string> ids(const std::string& path, base::Value params) {
    params["token"] = token;
    const base::Value reply = post(path, params);
    EXPECT_EQ(base::intValue(reply, "code"), 200) << path << ": " << reply.dump();
    std::vector<std::string> out;
    // Subscription rows are keyed by "branch_id" and every other list by "id", so one helper
    // serves all lists.
    for (const auto& row : reply["data"]) out.push_back(base::stringValue(row, base::member(row, "branch_id") ? "branch_id" : "id"));
    return out;
  }
  std::vector<std::string> firstPage(const std::string& path, const std::string& type) {
    // last_id "0" asks for the start of the list, and twenty rows cover every seeded list these
    // tests read.
    return ids(path, {{"last_id", "0"}, {"page_size", 20}, {"type", type}});
  }
  int code(const std::string& path, base::Value params) {
    params["token"] = token;
    // Only the reply's code is kept, for actions whose body the test does not read.
    return static_cast<int>(base::intValue(post(path, params), "code"));
  }

  std::string token;
};

using Ids = std::vector<std::string>;

TEST_F(DemoPersonalListsTest, EachHostOffersNewsAndActivityChannelsOnItsOwnList) {
  const std::pair<const char*, const char*> hosts[] = {{"Personal/BeforeMyCmtList", "Personal/MyCmtList"},
                                                       {"Personal/BeforeMyPraiseList", "Personal/MyPraiseList"},
                                                       {"Personal/BeforeMyCollList", "Personal/MyCollList"}};
  // Each host route must offer exactly two channels, type "1" then type "2", and both must point
  // at the list route paired with that host.
  for (const auto& [host, list] : hosts) {
    const base::Value reply = post(host, {{"token", token}});
    ASSERT_EQ(reply["data"].size(), 2u) << host;
    for (const auto& channel : reply["data"]) EXPECT_EQ(base::stringValue(channel, "ca"), list) << host;
    EXPECT_EQ(base::stringValue(reply["data"][0], "type"), "1");
    EXPECT_EQ(base::stringValue(reply["data"][1], "type"), "2");
  }
}

// What the user does in a detail page shows in the lists: seeded likes and collections, an un-like,
// a collection, a new comment with its text.
TEST_F(DemoPersonalListsTest, LikesCollectionsAndCommentsComeFromWhatTheUserDidToTheArticles) {
  // Seeded state: two type "1" likes and one type "2" like, listed in this order.
  EXPECT_EQ(firstPage("Personal/MyPraiseList", "1"), (Ids{"5004", "1003"}));
  EXPECT_EQ(firstPage("Personal/MyPraiseList", "2"), (Ids{"5006"}));
  // status "0" withdraws the like on 5004, so the next read lists only 1003.
  ASSERT_EQ(code("News/NewsPraise", {{"id", "5004"}, {"status", "0"}}), 200);
  EXPECT_EQ(firstPage("Personal/MyPraiseList", "1"), (Ids{"1003"}));

  EXPECT_EQ(firstPage("Personal/MyCollList", "1"), (Ids{"5005", "1004"}));
  // Collecting activity 2003 adds it after the seeded 5009 in the type "2" list.
  ASSERT_EQ(code("Activities/CollAct", {{"id", "2003"}}), 200);
  EXPECT_EQ(firstPage("Personal/MyCollList", "2"), (Ids{"5009", "2003"}));

  // A new comment on 5001 lists 5001 ahead of the seeded 5007, and the row carries the comment
  // text as sent.
  ASSERT_EQ(code("News/CommentNews", {{"id", "5001"}, {"comment", "说得好"}}), 200);
  const base::Value comments =
      post("Personal/MyCmtList", {{"token", token}, {"last_id", "0"}, {"page_size", 20}, {"type", "1"}});
  ASSERT_EQ(comments["data"].size(), 2u) << comments.dump();
  EXPECT_EQ(base::stringValue(comments["data"][0], "id"), "5001");
  EXPECT_EQ(base::stringValue(comments["data"][0], "content"), "说得好");
  EXPECT_EQ(base::stringValue(comments["data"][1], "id"), "5007");
  EXPECT_EQ(firstPage("Personal/MyCmtList", "2"), (Ids{"2002"}));
}

// "last_id" pages on in catalogue order, also after an item that has left the list meanwhile; an id
// the server never handed out ends the list.
TEST_F(DemoPersonalListsTest, PagingByLastIDSurvivesTheLastRowLeaving) {
  // One row per page, so each call shows exactly where the cursor lands.
  const auto page = [&](const std::string& last) {
    return ids("Personal/MyPraiseList", {{"last_id", last}, {"page_size", 1}, {"type", "1"}});
  };
  EXPECT_EQ(page("0"), (Ids{"5004"}));
  ASSERT_EQ(code("News/NewsPraise", {{"id", "5004"}, {"status", "0"}}), 200);
  // Trace: 5004 was row one and has since been un-liked. Asking for rows after it still gives
  // 1003, the row that followed it, rather than restarting or failing.
  EXPECT_EQ(page("5004"), (Ids{"1003"}));
  // 1003 is now the last row, so nothing comes after it.
  EXPECT_EQ(page("1003"), Ids{});
  EXPECT_EQ(page("no-such-id"), Ids{});
}

TEST_F(DemoPersonalListsTest, PublicationsCarryTheirReviewState) {
  const base::Value reply = post("Personal/MyPublishList", {{"token", token}, {"last_id", "0"}, {"page_size", 20}});
  ASSERT_EQ(reply["data"].size(), 4u) << reply.dump();
  for (const auto& row : reply["data"]) {
    EXPECT_EQ(base::intValue(row, "type"), 2);
    // The row is dumped on failure so that an unexpected review state is visible.
    EXPECT_NE(std::string("012").find(base::stringValue(row, "pass")), std::string::npos) << row.dump();
  }
  // Paging after 2002 yields the two rows listed after it in the publication list.
  EXPECT_EQ(ids("Personal/MyPublishList", {{"last_id", "2002"}, {"page_size", 20}}), (Ids{"2003", "2004"}));
}

// The followed branches are the ones the branch home's follow switch left followed.
TEST_F(DemoPersonalListsTest, SubscriptionsFollowTheBranchHomesSwitch) {
  // Seeded state: only branch 43 is followed, and it is not the user's own branch ("is_my" "0").
  const base::Value first = post("Personal/MyAttnList", {{"token", token}, {"last_id", "0"}, {"page_size", 20}});
  ASSERT_EQ(first["data"].size(), 1u) << first.dump();
  EXPECT_EQ(base::stringValue(first["data"][0], "branch_id"), "43");
  EXPECT_EQ(base::stringValue(first["data"][0], "branch"), "第二党支部");
  EXPECT_EQ(base::stringValue(first["data"][0], "unit"), "演示单位");
  EXPECT_EQ(base::stringValue(first["data"][0], "is_my"), "0");

  // Following the user's own branch 42 adds it, and it is listed first.
  ASSERT_EQ(code("Activities/AttentionBranch", {{"branch_id", "42"}}), 200);
  const base::Value both = post("Personal/MyAttnList", {{"token", token}, {"last_id", "0"}, {"page_size", 20}});
  ASSERT_EQ(both["data"].size(), 2u);
  EXPECT_EQ(base::stringValue(both["data"][0], "is_my"), "1");  // the user's own branch

  // The same route on a branch that is already followed takes the follow back, so the switch
  // toggles.
  ASSERT_EQ(code("Activities/AttentionBranch", {{"branch_id", "43"}}), 200);  // unfollow
  EXPECT_EQ(ids("Personal/MyAttnList", {{"last_id", "0"}, {"page_size", 20}}), (Ids{"42"}));
  // 42 is now the last and only row, so paging after it is empty.
  EXPECT_EQ(ids("Personal/MyAttnList", {{"last_id", "42"}, {"page_size", 20}}), Ids{});
}

TEST_F(DemoPersonalListsTest, ADeletedDraftIsGoneAndCannotBeDeletedTwice) {
  // Drafts page by page_index rather than by last_id.
  const base::Value list = post("Activitybox/List", {{"token", token}, {"page_index", 1}, {"page_size", 20}});
  ASSERT_EQ(list["data"].size(), 3u) << list.dump();
  EXPECT_EQ(base::stringValue(list["data"][0], "title"), "读书分享会（草稿）");  // the newest first
  EXPECT_EQ(base::intValue(list["data"][1], "type"), 2);
  const std::string id = base::stringValue(list["data"][1], "id");

  ASSERT_EQ(code("Activitybox/DelActBox", {{"id", id}}), 200);
  const Ids left = ids("Activitybox/List", {{"page_index", 1}, {"page_size", 20}});
  EXPECT_EQ(left.size(), 2u);
  EXPECT_EQ(std::count(left.begin(), left.end(), id), 0);
  // A second delete of the same id, and a delete with no id, both answer 404. The count that
  // follows shows neither removed anything more.
  EXPECT_EQ(code("Activitybox/DelActBox", {{"id", id}}), 404);
  EXPECT_EQ(code("Activitybox/DelActBox", {{"id", ""}}), 404);
  EXPECT_EQ(ids("Activitybox/List", {{"page_index", 1}, {"page_size", 20}}).size(), 2u);
}

// A draft saved by the activity forms shows in the box; another user never reaches it.
TEST_F(DemoPersonalListsTest, DraftsBelongToTheirUser) {
  // The drafts store is reached directly, so drafts can be added and read for any user id; "10001"
  // is the signed-in demo user.
  testing_support::DemoActivityDrafts& drafts = demo.drafts();
  const std::string id = drafts.add("10001", 2, {{"title", "新草稿"}, {"time", "2026-02-01 08:00"}}, "cover.jpg");
  // A page of one shows the new draft alone, so it sorts ahead of the seeded ones.
  EXPECT_EQ(ids("Activitybox/List", {{"page_index", 1}, {"page_size", 1}}), (Ids{id}));

  // Every lookup and change is keyed by user id as well as draft id, so "20002" can neither find,
  // change nor remove this draft.
  EXPECT_FALSE(drafts.find("20002", id));
  EXPECT_FALSE(drafts.modify("20002", id, {{"title", "改"}}));
  EXPECT_FALSE(drafts.remove("20002", id));
  // The empty cover argument replaces the stored cover with an empty one, as the later check on
  // cover shows.
  ASSERT_TRUE(drafts.modify("10001", id, {{"title", "改过的草稿"}, {"time", "2026-02-02 08:00"}}, ""));
  const auto draft = drafts.find("10001", id);
  ASSERT_TRUE(draft);
  EXPECT_EQ(draft->type, 2);  // a save keeps the draft's form
  EXPECT_EQ(draft->title(), "改过的草稿");
  EXPECT_EQ(draft->date(), "2026-02-02 08:00");
  EXPECT_EQ(draft->cover, "");
  EXPECT_TRUE(drafts.list("20002").empty());
}

TEST_F(DemoPersonalListsTest, FeedbackIsKeptAndRefusalsKeepNothing) {
  const base::Value types = post("Feedback/TypeList", {{"token", token}});
  ASSERT_GE(types["data"].size(), 2u);
  // The second type's id is used, so a valid type other than the first must be accepted.
  const std::string type = base::stringValue(types["data"][1], "id");

  // 399 units and one emoji (two units): exactly 401 is too long, 400 is not.
  const std::string emoji = "\xF0\x9F\x98\x80";
  struct Case {
    std::string type;
    std::string content;
    int code;
  };
  // Refused are: no type, a type the list does not offer, content of only whitespace, empty
  // content, and content one unit too long. Accepted are: exactly 400 units, and content with
  // leading spaces.
  const Case cases[] = {
      {"", "内容", 400},          {"99", "内容", 400},           {type, " \n\t ", 400},
      {type, "", 400},           {type, std::string(399, 'a') + emoji, 400},
      {type, std::string(398, 'a') + emoji, 200}, {type, "  有空格的意见", 200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(code("Feedback/Publish", {{"type", c.type}, {"content", c.content}}), c.code) << c.type << "/" << c.content;

  // Stored feedback is read through the demo's own GET route, outside the app's routes, to see
  // exactly what was kept.
  const base::Value kept = getJSON(demo.url() + "/demo/feedback?token=" + token);
  // Only the two accepted cases were stored, in the order sent; every refusal left nothing.
  ASSERT_EQ(kept["data"].size(), 2u) << kept.dump();
  EXPECT_EQ(base::stringValue(kept["data"][0], "content"), std::string(398, 'a') + emoji);
  EXPECT_EQ(base::stringValue(kept["data"][1], "content"), "  有空格的意见");  // as typed
  EXPECT_EQ(base::stringValue(kept["data"][1], "type"), type);
}

TEST_F(DemoPersonalListsTest, EveryRequestWantsASignedInUser) {
  // Every list and action route must refuse a stale token with 1003 before acting on any other
  // field.
  for (const char* path : {"Personal/BeforeMyCmtList", "Personal/MyCmtList", "Personal/MyPraiseList",
                           "Personal/MyCollList", "Personal/MyPublishList", "Personal/MyAttnList", "Activitybox/List",
                           "Activitybox/DelActBox", "Feedback/TypeList", "Feedback/Publish"}) {
    // The parameters carry an id, a type and content, so a route that ignored the token would have
    // something to act on.
    const base::Value reply = post(path, {{"token", "stale"}, {"id", "3001"}, {"type", "1"}, {"content", "x"}});
    EXPECT_EQ(base::intValue(reply, "code"), 1003) << path;
  }
  // All three seeded drafts are still listed, so the refused DelActBox removed nothing.
  EXPECT_EQ(ids("Activitybox/List", {{"page_index", 1}, {"page_size", 20}}).size(), 3u);  // nothing deleted
}

}  // namespace

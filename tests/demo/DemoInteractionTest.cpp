// The demo friend circle: the feed pages by the last post's id, every post form is there, and a
// like or comment is kept and comes back on the next page.
#include <gtest/gtest.h>

#include <set>

#include "tests/demo/DemoFixture.h"

using DemoInteractionTest = demo_test::DemoFixture;

TEST_F(DemoInteractionTest, TheFeedPagesByTheLastIdAndHoldsEveryForm) {
  const std::string token = login();
  ASSERT_FALSE(token.empty());
  std::set<std::string> mids;
  std::string last;
  // One flag per post form. Each flag is set once any post on any page shows that form.
  bool video = false, longVideo = false, grid = false, place = false, pinned = false;
  // guard caps the walk at 10 pages, so a feed that never returns a short page cannot loop
  // forever.
  for (int guard = 0; guard < 10; ++guard) {
    base::Value parameters = {{"token", token}, {"page_size", "5"}};
    // The first request carries no last_id. Later ones send the mid of the last post seen.
    if (!last.empty()) parameters["last_id"] = last;
    const base::Value page = post("Moments/List", parameters);
    ASSERT_EQ(base::intValue(page, "code"), 200) << page.dump();
    for (const auto& p : page["data"]) {
      // insert returns false for a mid already seen, so a post repeated across pages fails here.
      EXPECT_TRUE(mids.insert(base::stringValue(p, "mid")).second);
      // Posts with video_type "3" count as long videos only. Any other post with a video counts as
      // an ordinary video.
      video |= !base::stringValue(p, "video").empty() && base::stringValue(p, "video_type") != "3";
      longVideo |= base::stringValue(p, "video_type") == "3";
      grid |= p["img"].size() >= 2;
      place |= !base::stringValue(p, "location").empty();
      // Any stick value other than "0" marks a pinned post.
      pinned |= base::stringValue(p, "stick") != "0";
      last = base::stringValue(p, "mid");
    }
    // A page shorter than the page size of 5 is the last one.
    if (page["data"].size() < 5) break;
  }
  // At least 12 distinct posts across the pages, which is more than two full pages of 5.
  EXPECT_GE(mids.size(), 12u);
  EXPECT_TRUE(video && longVideo && grid && place && pinned);
  // Every post the type "7" filter returns carries type_id "7". An empty answer passes this loop
  // without checking anything.
  const base::Value category = post("Moments/List", {{"token", token}, {"type", "7"}});
  for (const auto& p : category["data"]) EXPECT_EQ(base::stringValue(p, "type_id"), "7");
}

TEST_F(DemoInteractionTest, LikesAndCommentsAreKept) {
  const std::string token = login();
  // Looks the post up in the first 50 of the feed and returns a null Value when it is not there.
  auto find = [&](const std::string& mid) {
    const base::Value page = post("Moments/List", {{"token", token}, {"page_size", "50"}});
    for (const auto& p : page["data"]) {
      if (base::stringValue(p, "mid") == mid) return p;
    }
    return base::Value();
  };
  const size_t likes = find("1004")["zan"].size();
  ASSERT_EQ(base::intValue(post("Moments/Praise", {{"token", token}, {"mid", "1004"}, {"type", "1"}}), "code"), 200);
  // One like adds exactly one entry to the post's zan array.
  EXPECT_EQ(find("1004")["zan"].size(), likes + 1);
  const base::Value comment = post("Moments/Comment", {{"token", token}, {"mid", "1004"}, {"content", "好"}});
  ASSERT_EQ(base::intValue(comment, "code"), 200);
  const base::Value comments = find("1004")["comment"];
  ASSERT_FALSE(comments.empty());
  EXPECT_EQ(base::stringValue(comments.back(), "id"), base::stringValue(comment, "id"));
  // Content made only of spaces is refused with 400.
  EXPECT_EQ(base::intValue(post("Moments/Comment", {{"token", token}, {"mid", "1004"}, {"content", "  "}}), "code"), 400);
  EXPECT_EQ(base::intValue(post("Moments/Praise", {{"token", "stale"}, {"mid", "1004"}, {"type", "1"}}), "code"), 1003);
}

TEST_F(DemoInteractionTest, FetchedMessagesLowerTheUnreadCountAndEmptyTheModulesAvatar) {
  const std::string token = login();
  // The logged-in user starts with three unread comment messages.
  EXPECT_EQ(base::intValue(post("Moments/CommentNoread", {{"token", token}}), "num"), 3);
  const base::Value modules = post("App/Inter", {{"token", token}});
  const base::Value* rows = base::member(modules, "data");
  ASSERT_TRUE(rows && rows->is_array());
  std::set<int64_t> codes;
  for (const auto& row : *rows) codes.insert(base::intValue(row, "code"));
  // The module list holds exactly these four codes, in any order.
  EXPECT_EQ(codes, (std::set<int64_t>{1009, 1010, 1017, 1023}));
  EXPECT_FALSE(base::stringValue((*rows)[0], "last_favicon").empty());

  // Polling hands out the three messages, each with a cmt_id and a mid. The checks below show that
  // fetching them marks them read.
  const base::Value messages = post("Moments/PollComment", {{"token", token}});
  ASSERT_EQ(base::member(messages, "data")->size(), 3u);
  for (const auto& message : *base::member(messages, "data")) {
    EXPECT_FALSE(base::stringValue(message, "cmt_id").empty());
    EXPECT_FALSE(base::stringValue(message, "mid").empty());
  }
  // After the poll the unread count is 0, a second poll returns nothing, and the first module's
  // last_favicon, set before the poll, is now empty.
  EXPECT_EQ(base::intValue(post("Moments/CommentNoread", {{"token", token}}), "num"), 0);
  EXPECT_TRUE(base::member(post("Moments/PollComment", {{"token", token}}), "data")->empty());
  EXPECT_TRUE(base::stringValue((*base::member(post("App/Inter", {{"token", token}}), "data"))[0], "last_favicon").empty());
}

TEST_F(DemoInteractionTest, AMembersTimelineHoldsOnlyTheirPostsPagedByTheLastId) {
  const std::string token = login();
  // last_id "0" asks for the member's newest post; page_size "1" makes that post the cursor.
  const base::Value first = post("Moments/UserList", {{"token", token}, {"user_id", "20001"}, {"last_id", "0"}, {"page_size", "1"}});
  ASSERT_EQ(base::member(first, "data")->size(), 1u);
  const std::string last = base::stringValue((*base::member(first, "data"))[0], "mid");
  EXPECT_EQ(base::stringValue((*base::member(first, "data"))[0], "uid"), "20001");
  // The next page starts after the cursor. Every row must still belong to member 20001 and none
  // may repeat the cursor's post.
  const base::Value rest = post("Moments/UserList", {{"token", token}, {"user_id", "20001"}, {"last_id", last}, {"page_size", "10"}});
  for (const auto& row : *base::member(rest, "data")) {
    EXPECT_EQ(base::stringValue(row, "uid"), "20001");
    EXPECT_NE(base::stringValue(row, "mid"), last);
  }
}

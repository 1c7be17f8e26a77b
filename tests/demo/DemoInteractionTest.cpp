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
  bool video = false, longVideo = false, grid = false, place = false, pinned = false;
  for (int guard = 0; guard < 10; ++guard) {
    base::Value parameters = {{"token", token}, {"page_size", "5"}};
    if (!last.empty()) parameters["last_id"] = last;
    const base::Value page = post("Moments/List", parameters);
    ASSERT_EQ(base::intValue(page, "code"), 200) << page.dump();
    for (const auto& p : page["data"]) {
      EXPECT_TRUE(mids.insert(base::stringValue(p, "mid")).second);
      video |= !base::stringValue(p, "video").empty() && base::stringValue(p, "video_type") != "3";
      longVideo |= base::stringValue(p, "video_type") == "3";
      grid |= p["img"].size() >= 2;
      place |= !base::stringValue(p, "location").empty();
      pinned |= base::stringValue(p, "stick") != "0";
      last = base::stringValue(p, "mid");
    }
    if (page["data"].size() < 5) break;
  }
  EXPECT_GE(mids.size(), 12u);
  EXPECT_TRUE(video && longVideo && grid && place && pinned);
  const base::Value category = post("Moments/List", {{"token", token}, {"type", "7"}});
  for (const auto& p : category["data"]) EXPECT_EQ(base::stringValue(p, "type_id"), "7");
}

TEST_F(DemoInteractionTest, LikesAndCommentsAreKept) {
  const std::string token = login();
  auto find = [&](const std::string& mid) {
    const base::Value page = post("Moments/List", {{"token", token}, {"page_size", "50"}});
    for (const auto& p : page["data"]) {
      if (base::stringValue(p, "mid") == mid) return p;
    }
    return base::Value();
  };
  const size_t likes = find("1004")["zan"].size();
  ASSERT_EQ(base::intValue(post("Moments/Praise", {{"token", token}, {"mid", "1004"}, {"type", "1"}}), "code"), 200);
  EXPECT_EQ(find("1004")["zan"].size(), likes + 1);
  const base::Value comment = post("Moments/Comment", {{"token", token}, {"mid", "1004"}, {"content", "好"}});
  ASSERT_EQ(base::intValue(comment, "code"), 200);
  const base::Value comments = find("1004")["comment"];
  ASSERT_FALSE(comments.empty());
  EXPECT_EQ(base::stringValue(comments.back(), "id"), base::stringValue(comment, "id"));
  EXPECT_EQ(base::intValue(post("Moments/Comment", {{"token", token}, {"mid", "1004"}, {"content", "  "}}), "code"), 400);
  EXPECT_EQ(base::intValue(post("Moments/Praise", {{"token", "stale"}, {"mid", "1004"}, {"type", "1"}}), "code"), 1003);
}

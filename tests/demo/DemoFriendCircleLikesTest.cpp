// The demo's liked people and accept list are read from the friend circle the feed changes.
#include <gtest/gtest.h>

#include "tests/demo/DemoFixture.h"

using DemoFriendCircleLikesTest = demo_test::DemoFixture;

namespace {

// Collects each row's uname in order. If the page has no data member the result is empty, so a
// failed request shows up as a plain mismatch rather than an index into null.
std::vector<std::string> names(const base::Value& page) {
  std::vector<std::string> out;
  if (const base::Value* data = base::member(page, "data")) {
    for (const auto& row : *data) out.push_back(base::stringValue(row, "uname"));
  }
  return out;
}

}  // namespace

TEST_F(DemoFriendCircleLikesTest, LikedPeoplePageByTheLastLikeAndALikeFromTheFeedComesFirst) {
  const std::string token = login();
  // The first page is asked for with last_id "0"; page_size is sent as a number here, not a
  // string.
  const base::Value first = post("Moments/Zanlist", {{"token", token}, {"mid", "1012"}, {"last_id", "0"}, {"page_size", 4}});
  ASSERT_EQ(base::intValue(first, "code"), 200) << first.dump();
  EXPECT_EQ(names(first), (std::vector<std::string>{"李强", "张伟", "刘洋", "陈静"}));
  // The first liker comes back with special set to "1".
  EXPECT_EQ(base::stringValue(first["data"][0], "special"), "1");
  // The cursor is the id of the fourth like row. The second page starts after it and holds the
  // remaining two, so post 1012 has six likes to begin with.
  const std::string cursor = base::stringValue(first["data"][3], "id");
  const base::Value second = post("Moments/Zanlist", {{"token", token}, {"mid", "1012"}, {"last_id", cursor}, {"page_size", 4}});
  EXPECT_EQ(names(second), (std::vector<std::string>{"杨磊", "赵敏"}));

  // Type "1" adds a like. The list then grows from 6 to 7, and the logged-in user's row comes
  // first, ahead of the older likes.
  ASSERT_EQ(base::intValue(post("Moments/Praise", {{"token", token}, {"mid", "1012"}, {"type", "1"}}), "code"), 200);
  const base::Value liked = post("Moments/Zanlist", {{"token", token}, {"mid", "1012"}, {"last_id", "0"}, {"page_size", 20}});
  ASSERT_EQ(liked["data"].size(), 7u);
  EXPECT_EQ(names(liked).front(), "演示用户");
  // Type "2" takes the like back. The count returns to 6 even when page_size is left out.
  ASSERT_EQ(base::intValue(post("Moments/Praise", {{"token", token}, {"mid", "1012"}, {"type", "2"}}), "code"), 200);
  EXPECT_EQ(post("Moments/Zanlist", {{"token", token}, {"mid", "1012"}, {"last_id", "0"}})["data"].size(), 6u);

  EXPECT_EQ(base::intValue(post("Moments/Zanlist", {{"token", "stale"}, {"mid", "1012"}}), "code"), 1003);
  EXPECT_EQ(base::intValue(post("Moments/Zanlist", {{"token", token}, {"mid", "nope"}}), "code"), 404);
}

TEST_F(DemoFriendCircleLikesTest, ASolvedPostListsItsSolutionGiversOnceWithUnitAndBranch) {
  const std::string token = login();
  // Post 1012 has likes but no accepted solutions, so its accept list is empty rather than an
  // error.
  EXPECT_TRUE(post("moments/acceptlist", {{"token", token}, {"mid", "1012"}})["data"].empty()) << "not a solved post";
  const base::Value before = post("moments/acceptlist", {{"token", token}, {"mid", "1007"}});
  ASSERT_EQ(base::intValue(before, "code"), 200);
  EXPECT_EQ(names(before), (std::vector<std::string>{"王芳", "李强"}));
  // Each row carries the giver's unit and branch as well as the name; the first row is checked for
  // both.
  EXPECT_EQ(base::stringValue(before["data"][0], "unit"), "演示单位机关党委第二党支部");
  EXPECT_EQ(base::stringValue(before["data"][0], "branch"), "第二党支部");
  // A comment gives no solution; a solution and its supplement give one row.
  ASSERT_EQ(base::intValue(post("Moments/Comment", {{"token", token}, {"mid", "1007"}, {"content", "按工资基数算"}}), "code"), 200);
  // The same user sends two solutions, a first one and a supplement, after one plain comment on
  // the line above.
  for (const char* content : {"按工资基数算", "补充：每年核定"}) {
    ASSERT_EQ(base::intValue(post("moments/createSolution", {{"token", token}, {"mid", "1007"}, {"content", content}}), "code"), 200);
  }
  const base::Value after = post("moments/acceptlist", {{"token", token}, {"mid", "1007"}});
  // The user is added once, after the two existing givers. The comment added nothing, and the
  // second solution did not make a second row.
  EXPECT_EQ(names(after), (std::vector<std::string>{"王芳", "李强", "演示用户"})) << "one row per member";
  EXPECT_EQ(base::intValue(post("moments/acceptlist", {{"token", token}, {"mid", "nope"}}), "code"), 404);
}

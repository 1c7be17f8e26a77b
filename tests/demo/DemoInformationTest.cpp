// The information items' state as the routes answer it: what a user does to an item shows in
// every answer about it, ids nobody handed out are not found, and paging stays in bounds.
#include <gtest/gtest.h>

#include <string>

#include "tests/demo/DemoFixture.h"

namespace {

class DemoInformationTest : public demo_test::DemoFixture {
 protected:
  DemoInformationTest() : token(login()) {}

  // The row of the item in the first page of channel 1.
  base::Value headlineRow(const std::string& id) {
    const base::Value list = post("News/List", {{"token", token}, {"type", "1"}, {"page_index", 1}, {"page_size", 20}});
    for (const auto& row : list["data"])
      if (base::stringValue(row, "id") == id) return row;
    return base::Value();
  }

  base::Value detail(const std::string& id) { return post("News/Detail", {{"token", token}, {"id", id}}); }

  std::string token;
};

TEST_F(DemoInformationTest, ACommentALikeAndACollectionShowInTheListAndTheDetail) {
  const std::string id = "5001";
  const int64_t comments = base::intValue(headlineRow(id), "comments_count");
  ASSERT_GT(comments, 0);
  EXPECT_EQ(base::intValue(detail(id), "cmt_num"), comments);

  ASSERT_EQ(base::intValue(post("News/CommentNews", {{"token", token}, {"id", id}, {"comment", "好"}}), "code"), 200);
  EXPECT_EQ(base::intValue(headlineRow(id), "comments_count"), comments + 1);
  EXPECT_EQ(base::intValue(detail(id), "cmt_num"), comments + 1);
  const base::Value newest = post("News/CmtList", {{"token", token}, {"id", id}, {"page_index", 1}, {"page_size", 10}});
  EXPECT_EQ(base::stringValue(newest["data"][0], "comment"), "好");
  EXPECT_EQ(base::stringValue(newest["data"][0], "name"), "演示用户");

  const int64_t likes = base::intValue(detail(id), "praise_num");
  ASSERT_EQ(base::intValue(post("News/NewsPraise", {{"token", token}, {"id", id}, {"status", "1"}}), "code"), 200);
  ASSERT_EQ(base::intValue(post("News/NewsPraise", {{"token", token}, {"id", id}, {"status", "1"}}), "code"), 200);
  EXPECT_EQ(base::intValue(detail(id), "praise_num"), likes + 1);  // a like counts once
  EXPECT_EQ(base::stringValue(detail(id), "praise_status"), "1");
  const base::Value likers = post("News/PraiseList", {{"token", token}, {"id", id}, {"page_index", 1}, {"page_size", 20}});
  EXPECT_EQ(base::stringValue(likers["data"][0], "uid"), "10001");

  ASSERT_EQ(base::intValue(post("News/CollNews", {{"token", token}, {"id", id}}), "code"), 200);
  EXPECT_EQ(base::stringValue(detail(id), "coll_status"), "1");
  // Another item is untouched.
  EXPECT_EQ(base::stringValue(detail("5002"), "coll_status"), "0");
}

TEST_F(DemoInformationTest, FollowingThePublishingBranchShowsOnItsActivities) {
  const base::Value activity = post("Activities/Detail", {{"token", token}, {"id", "5000"}});
  ASSERT_EQ(base::stringValue(activity, "branch_id"), "42");
  EXPECT_EQ(base::stringValue(activity, "atten_status"), "0");
  ASSERT_EQ(base::intValue(post("Activities/AttentionBranch", {{"token", token}, {"branch_id", "42"}}), "code"), 200);
  EXPECT_EQ(base::stringValue(post("Activities/Detail", {{"token", token}, {"id", "2001"}}), "atten_status"), "1");
  EXPECT_EQ(base::intValue(post("Activities/AttentionBranch", {{"token", token}, {"branch_id", "301"}}), "code"), 404);
}

// Ids that no list hands out, and ids handed out as the other kind, are not found; nothing is kept
// for them.
TEST_F(DemoInformationTest, IdsNobodyHandedOutAreNotFound) {
  struct Case {
    const char* path;
    const char* id;
  };
  const Case cases[] = {
      {"News/Detail", "9999"},      {"News/Detail", "5000"},  // 5000 is an activity
      {"Activities/Detail", "5001"}, {"Activities/Detail", "../5000"},
      {"News/CmtList", "9999"},     {"News/CommentNews", "9999"},
      {"News/NewsPraise", "x"},     {"Activities/CollAct", ""},
  };
  for (const Case& c : cases) {
    const base::Value reply = post(c.path, {{"token", token}, {"id", c.id}, {"comment", "好"}, {"status", "1"}});
    EXPECT_EQ(base::intValue(reply, "code"), 404) << c.path << " " << c.id << ": " << reply.dump();
  }
  EXPECT_FALSE(get(demo.apiBaseURL() + "/News/WebDetail?id=9999"));
  EXPECT_EQ(base::intValue(post("News/CmtPraise", {{"token", token}, {"cmt_id", "9999-c1"}}), "code"), 404);
}

// Paging numbers come from outside: any of them answers a page, never more rows than there are.
TEST_F(DemoInformationTest, PagingStaysInBounds) {
  struct Case {
    std::string index;
    std::string size;
    size_t rows;
  };
  const Case cases[] = {
      {"1", "20", 20},  {"2", "20", 7},       {"3", "20", 0},   {"0", "20", 20},   {"-5", "20", 20},
      {"1", "0", 20},   {"1", "100000", 27},  {"9223372036854775807", "9223372036854775807", 0},
      {"4611686018427387904", "4", 0},
  };
  for (const Case& c : cases) {
    const base::Value reply = post("News/List", {{"token", token}, {"type", "1"}, {"page_index", c.index}, {"page_size", c.size}});
    ASSERT_EQ(base::intValue(reply, "code"), 200) << c.index << "/" << c.size;
    EXPECT_EQ(reply["data"].size(), c.rows) << c.index << "/" << c.size;
  }
}

}  // namespace

// A post's page in the demo: it opens every post the feed hands out, a comment made there shows in
// the feed, and only the author may delete a post or a comment.
#include <gtest/gtest.h>

#include "tests/demo/DemoFixture.h"

class DemoFriendCircleDetailTest : public demo_test::DemoFixture {
 protected:
  base::Value feedPost(const std::string& token, const std::string& mid) {
    const base::Value page = post("Moments/List", {{"token", token}, {"page_size", "50"}});
    for (const auto& p : page["data"]) {
      if (base::stringValue(p, "mid") == mid) return p;
    }
    return base::Value();
  }
};

// Every post on the first feed page of 50 must open through Moments/Detail, and its detail must
// agree with what the feed showed for it.
TEST_F(DemoFriendCircleDetailTest, EveryFeedPostOpensWithItsIdAndTheLikeLimit) {
  const std::string token = login();
  const base::Value page = post("Moments/List", {{"token", token}, {"page_size", "50"}});
  ASSERT_FALSE(page["data"].empty());
  for (const auto& p : page["data"]) {
    const std::string mid = base::stringValue(p, "mid");
    const base::Value detail = post("Moments/Detail", {{"token", token}, {"mid", mid}});
    // The mid is streamed into the failure message so a failing assertion names the post that did
    // not open.
    ASSERT_EQ(base::intValue(detail, "code"), 200) << mid;
    EXPECT_EQ(base::stringValue(detail["data"], "id"), mid);
    EXPECT_EQ(base::stringValue(detail["data"], "pass"), "1");
    // The detail's comment array must hold as many comments as the feed row's array does, so both
    // routes read the same comments.
    EXPECT_EQ(detail["data"]["comment"].size(), p["comment"].size());
    // zan_num_init is read from the top level of the reply, not from its data object.
    EXPECT_GT(base::intValue(detail, "zan_num_init"), 0);
  }
  // An unknown mid gets 404. A stale token gets 1003 even for post 1010, which exists, so the
  // token is refused whatever the mid.
  EXPECT_EQ(base::intValue(post("Moments/Detail", {{"token", token}, {"mid", "nope"}}), "code"), 404);
  EXPECT_EQ(base::intValue(post("Moments/Detail", {{"token", "stale"}, {"mid", "1010"}}), "code"), 1003);
}

TEST_F(DemoFriendCircleDetailTest, OnlyTheAuthorDeletesACommentOrAPost) {
  const std::string token = login();
  // The comment is made with the logged-in token on post 1010, which the delete on the lines below
  // shows this user does not own.
  const base::Value made = post("Moments/Comment", {{"token", token}, {"mid", "1010"}, {"content", "详情里的评论"}});
  ASSERT_EQ(base::intValue(made, "code"), 200);
  const std::string id = base::stringValue(made, "id");
  // The comment id the reply hands back must be the last entry of the post's comment array in the
  // feed, so new comments are appended.
  EXPECT_EQ(base::stringValue(feedPost(token, "1010")["comment"].back(), "id"), id);

  // Someone else's comment and post stay.
  EXPECT_EQ(base::intValue(post("moments/deletecomment", {{"token", token}, {"id", "804"}}), "code"), 403);
  // Having commented on post 1010 gives no right to delete it: the post's owner is what counts.
  EXPECT_EQ(base::intValue(post("moments/delete", {{"token", token}, {"mid", "1010"}}), "code"), 403);
  // ASSERT rather than EXPECT, because the checks that follow only hold once the user's own
  // comment is gone.
  ASSERT_EQ(base::intValue(post("moments/deletecomment", {{"token", token}, {"id", id}}), "code"), 200);
  const base::Value after = feedPost(token, "1010");
  for (const auto& c : after["comment"]) EXPECT_NE(base::stringValue(c, "id"), id);
  // Deleting the same comment a second time gets 404, not 200, so a repeated delete is reported as
  // not found.
  EXPECT_EQ(base::intValue(post("moments/deletecomment", {{"token", token}, {"id", id}}), "code"), 404);

  // Post 999 must belong to the logged-in user, because the test requires 200 here. Afterwards it
  // is missing from both the feed and Detail.
  ASSERT_EQ(base::intValue(post("moments/delete", {{"token", token}, {"mid", "999"}}), "code"), 200);
  // feedPost returns a null Value for a mid missing from the first 50 posts, so is_null() here
  // means the post left the feed.
  EXPECT_TRUE(feedPost(token, "999").is_null());
  EXPECT_EQ(base::intValue(post("Moments/Detail", {{"token", token}, {"mid", "999"}}), "code"), 404);
}

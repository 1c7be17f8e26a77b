/*
 * Tests how friend-circle posts are read from a parsed JSON array, and how the compact chip model
 * compares for equality. The first test feeds in mixed-type fields, a non-object entry and a
 * near-empty object, then checks each resulting post. The second parses two identical chips,
 * changes one property, and checks that equality no longer holds.
 */
#include <gtest/gtest.h>

#include "features/interaction/VQFriendCirclePostModel.h"

namespace {

TEST(FriendCirclePostModel, ReadsEveryFieldFormAndLeavesMissingKeysAbsent) {
  const base::Value data = base::Value::parse(R"([
    {"mid": 42, "uid": "7", "uname": "王芳", "content": "你好", "time": 1767600000, "browses": null,
     "img": [{"img": "t.jpg", "sets": "s.jpg", "width": 1000, "height": "500"}, "not a picture"],
     "zan": [{"uid": "1", "uname": null}, {"uid": 2, "uname": "李强"}],
     "comment": [{"id": 9, "uid": "3", "uname": "张伟", "re_uid": "", "content": "好"}],
     "tags": [{"id": "5", "name": "学习", "gridType": "1"}],
     "type_id": 5, "video_type": "3", "stick": "0", "zan_num_init": "1"},
    "garbage",
    {"mid": "43"}
  ])");
  // Only the two objects yield posts; the "garbage" string between them is dropped, which is why
  // the count is 2 and the second post is the {"mid": "43"} entry.
  const auto posts = friendCirclePostsFromArray(data);
  ASSERT_EQ(posts.size(), 2u);
  const VQFriendCirclePostModel& first = *posts[0];
  // Numbers come out as text: mid 42 reads as "42", like uid 2 as "2", and the string height "500"
  // stays "500".
  EXPECT_EQ(first.mid, "42");
  EXPECT_EQ(first.typeId, "5");
  EXPECT_EQ(first.time, "1767600000");
  // A JSON null browses counts as absent, just like the content key missing from the second post.
  EXPECT_FALSE(first.browses);
  // The bare "not a picture" string inside img is skipped, so only the object becomes an image.
  ASSERT_EQ(first.imageArray.size(), 1u);
  EXPECT_EQ(first.imageArray[0].width, "1000");
  EXPECT_EQ(first.imageArray[0].height, "500");
  ASSERT_EQ(first.likeArray.size(), 2u);
  // A like with a null uname is read as empty text rather than as absent.
  EXPECT_EQ(first.likeArray[0].name, "");
  EXPECT_EQ(first.likeArray[1].userId, "2");
  EXPECT_EQ(first.commentArray[0].commentId, "9");
  // A tag's "name" key lands in gridContent.
  EXPECT_EQ(first.tagArray[0].gridContent, "学习");
  EXPECT_EQ(first.tagArray[0].gridType, "1");
  EXPECT_TRUE(first.isLongVideo());
  // zan_num_init feeds likeLimitNum; isLiked and shortVideoCellStatus keep false and 0 because no
  // key in the data sets them.
  EXPECT_EQ(first.likeLimitNum, "1");
  EXPECT_FALSE(first.isLiked);
  EXPECT_EQ(first.shortVideoCellStatus, 0);

  const VQFriendCirclePostModel& second = *posts[1];
  EXPECT_TRUE(second.imageArray.empty());
  EXPECT_TRUE(second.likeArray.empty());
  EXPECT_FALSE(second.content);
  EXPECT_FALSE(second.isVideoPost());
}

TEST(FriendCirclePostModel, ChipsCompareByEveryProperty) {
  auto chips = base::modelsFromArray<VQChannelCompactGridModel>(
      base::Value::parse(R"([{"id": "3", "name": "A"}, {"id": "3", "name": "A"}])"));
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(chips[0], chips[1]);
  // Changing only the background colour breaks equality, so the comparison covers more than id and
  // name.
  chips[1].backgroundColor = gfx::Color::redColor();
  EXPECT_FALSE(chips[0] == chips[1]);
  VQChannelCompactGridModel local;
  local.gridContent = "全部";
  // A chip built in code with only gridContent set has no gridId.
  EXPECT_FALSE(local.gridId);
}

}  // namespace

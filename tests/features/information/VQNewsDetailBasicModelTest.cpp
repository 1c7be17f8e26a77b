/*
 * Tests how a news detail reply decodes into VQNewsDetailBasicModel, the layout heights derived
 * from it, the width left for the publisher line, and the liker model. decode unwraps the optional
 * result with value(), so a reply that fails to decode throws and fails the test. configHeights
 * takes the screen width and a text width, usually the one publisherLineWidth returns, and fills
 * in the banner, title, source, date and header heights.
 */
#include "features/shared/VQNewsDetailBasicModel.h"

#include <gtest/gtest.h>

#include "core/login/VQUserModel.h"
#include "features/information/VQActivityDetailLikeCellModel.h"

namespace {

VQNewsDetailBasicModel decode(const base::Value& reply) {
  return base::modelFromDictionary<VQNewsDetailBasicModel>(reply).value();
}

}  // namespace

TEST(VQNewsDetailBasicModel, DecodesTheTopLevelOfTheReply) {
  auto model = decode({{"code", 200}, {"msg", ""}, {"branch_id", 9}, {"title", "标题"}, {"icon", "a.png"},
                       {"name", "第一支部"}, {"time", "2026-01-05"}, {"type", "1"}, {"is_attn", "1"},
                       {"atten_status", "0"}, {"imglist", base::Value::array({{{"img", "p1"}}, {{"img", "p2"}}})},
                       {"video", ""}, {"cmt_num", "12"}, {"praise_num", 3}, {"coll_status", "1"},
                       {"praise_status", "0"}, {"praise_list", "1"}});
  // A numeric branch_id of 9 is read into the string "9"; praise_num 3 becomes "3" the same way.
  EXPECT_EQ(model.branchId, "9");
  EXPECT_EQ(model.source, "第一支部");
  ASSERT_EQ(model.imageArray.size(), 2u);
  EXPECT_EQ(model.imageArray[1].image, "p2");
  EXPECT_FALSE(model.hasVideo());  // "" is no video, as a missing key
  EXPECT_EQ(model.commentCount, "12");
  EXPECT_EQ(model.likeCount, "3");
  // The text "1" in praise_list is read as the integer 1.
  EXPECT_EQ(model.isHaveLikeList, 1);
  EXPECT_EQ(model.titleHeaderHeight, 0);  // until the height rule runs
}

TEST(VQNewsDetailBasicModel, HeightRule) {
  // 375 wide: the carousel is 250; an empty header adds only the fixed 42 points.
  VQNewsDetailBasicModel empty;
  empty.configHeights(375, empty.publisherLineWidth(375));
  EXPECT_EQ(empty.bannerHeight, 250);
  EXPECT_EQ(empty.titleHeaderHeight, 250 + 42);
  VQNewsDetailBasicModel narrow;
  // 320 × 250 / 375 is 213.3, and the expected 214 shows the height is rounded up.
  narrow.configHeights(320, 290);
  EXPECT_EQ(narrow.bannerHeight, 214);

  // One line of the 20-point bold title is 25 high; two lines 50. The name in 15 points: 18.75 -> 19.
  auto model = decode({{"title", "短标题"}, {"name", "支部"}, {"time", "今天"}});
  model.configHeights(375, model.publisherLineWidth(375));
  EXPECT_EQ(model.titleHeight, 25);
  EXPECT_EQ(model.sourceHeight, 19);
  EXPECT_EQ(model.dateLabelHeight, 19);
  // The header is the sum of the banner, title, source and date heights plus the fixed 42.
  EXPECT_EQ(model.titleHeaderHeight, 250 + 25 + 19 + 19 + 42);
  model.title = std::string(20, 'W');  // a bold "W" is 20 points wide: 400 > 345, two lines
  model.configHeights(375, 345);
  EXPECT_EQ(model.titleHeight, 50);
}

TEST(VQNewsDetailBasicModel, PublisherLineWidthFollowsBranchAndFollowButton) {
  struct Case {
    const char* type;
    std::optional<std::string> attention;
    double width;
  };
  // At 375 wide, type "2" leaves the full 345. Type "1" leaves 240 when is_attn is "1", and 300
  // when it is "0" or absent.
  for (const Case& c : {Case{"2", "1", 345}, Case{"1", "1", 240}, Case{"1", "0", 300}, Case{"1", std::nullopt, 300}}) {
    VQNewsDetailBasicModel model;
    model.type = c.type;
    model.is_attn = c.attention;
    // Streaming the type names the failing case.
    EXPECT_EQ(model.publisherLineWidth(375), c.width) << c.type;
  }
}

TEST(VQActivityDetailLikeCellModel, ReadsLikersAndBuildsTheUsersOwnRow) {
  auto likers = base::modelsFromArray<VQActivityDetailLikeCellModel>(
      base::Value::array({{{"id", 1}, {"uid", "u7"}, {"name", "王五"}, {"special", "2"}, {"sex", "男"}}}));
  ASSERT_EQ(likers.size(), 1u);
  EXPECT_EQ(likers[0].userId, "u7");
  EXPECT_EQ(likers[0].type, "2");
  // A key absent from the reply leaves its optional field empty.
  EXPECT_FALSE(likers[0].avatar.has_value());
  EXPECT_FALSE(likers[0].gender.has_value());

  VQUserModel user;
  user.userID = "me";
  user.userName = "我";
  user.userType = "3";
  user.gender = "女";
  auto own = VQActivityDetailLikeCellModel::fromUser(user);
  EXPECT_EQ(own.userId, "me");
  EXPECT_EQ(own.type, "3");
  EXPECT_EQ(own.gender, "女");
  // A row built from the signed-in user has no likeId.
  EXPECT_FALSE(own.likeId.has_value());
}

// The post detail's models and the layout its header and rows store on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/interaction/VQFriendCirclePostDetailCommentCell.h"
#include "features/interaction/VQFriendCirclePostDetailHeader.h"
#include "features/interaction/VQFriendCirclePostDetailLikeCell.h"
#include "features/interaction/VQFriendCirclePostDetailModel.h"
#include "features/interaction/VQFriendCirclePostDetailTagCell.h"
#include "platform/base/Strings.h"
#include "platform/ui/Screen.h"
#include "tests/support/DrawnPixels.h"

namespace {

using Header = VQFriendCirclePostDetailHeader;
using LikeCell = VQFriendCirclePostDetailLikeCell;

// The main screen is set to 375×667 points at scale 2 for each test, because the expected widths
// below are derived from 375.
class PostDetailLayoutTest : public ::testing::Test {
 protected:
  PostDetailLayoutTest() { ui::Screen::main().setBounds({375, 667}, 2); }
};

VQFriendCircleWebImageModel picture(std::optional<std::string> width, std::optional<std::string> height) {
  // The first two fields are filler. Only the optional width and height texts vary.
  return {"t", "s", std::move(width), std::move(height)};
}

// The third field, the favicon, is left empty.
VQFriendCirclePostDetailLikeModel liker(const std::string& uid, const std::string& name) { return {uid, name, ""}; }

// The value of the highlight that covers the character at `at`, or null.
base::Value highlightAt(const ui::RichText& text, size_t at) {
  auto highlight = text.highlightAt(at);
  // A null Value stands for three cases: no highlight at that index, userInfo that is not an
  // object, or no "highLightValue" member.
  if (!highlight || !highlight->userInfo.is_object()) return base::Value();
  const base::Value* value = base::member(highlight->userInfo, "highLightValue");
  return value ? *value : base::Value();
}

TEST_F(PostDetailLayoutTest, TheReplyMapsByItsKeyTableAndMissingListsAreEmpty) {
  // Reply keys differ from field names: id → mid, type_id → typeId, a comment's favicon → avatar,
  // special → type and accept → acceptance.
  const base::Value data = {{"id", "42"},
                            {"uid", "7"},
                            {"pass", "1"},
                            {"type_id", "3"},
                            {"zan", base::Value::array({{{"uid", "8"}, {"uname", "甲"}, {"favicon", "f"}}})},
                            {"comment", base::Value::array({{{"id", "c1"}, {"uid", "9"}, {"favicon", "a"},
                                                             {"special", "2"}, {"accept", "1"}}})}};
  auto post = base::modelFromDictionary<VQFriendCirclePostDetailModel>(data);
  ASSERT_TRUE(post);
  EXPECT_EQ(post->mid, "42");
  EXPECT_EQ(post->typeId, "3");
  ASSERT_EQ(post->likeArray.size(), 1u);
  EXPECT_EQ(post->likeArray[0].favicon, "f");
  ASSERT_EQ(post->commentArray.size(), 1u);
  EXPECT_EQ(post->commentArray[0].avatar, "a");
  EXPECT_EQ(post->commentArray[0].type, "2");
  EXPECT_EQ(post->commentArray[0].acceptance, "1");
  // Lists absent from the reply come out empty, and the like limit stays unset.
  EXPECT_TRUE(post->imageArray.empty());
  EXPECT_TRUE(post->tagArray.empty());
  EXPECT_FALSE(post->likeLimitNum);
}

TEST_F(PostDetailLayoutTest, APictureWithoutASizeGetsAFixedBoxAndTheAreaIsCapped) {
  // c is the grid cell side, (375 − 140) / 3 ≈ 78.33. Two rows with one 5-point gap give 2c+5 ≈
  // 161.67; three rows with two gaps give 3c+10 ≈ 245, the cap.
  const double c = (375.0 - 140) / 3;
  struct Case {
    std::vector<VQFriendCircleWebImageModel> images;
    std::string video;
    double width, height;  // the single picture's size (0: not a single picture)
    double area;
  };
  // 400×300 scales to 200×150, area 150. 300×600 scales to 100×200, area min(200, 245) = 200.
  // Zero, absent, unreadable, negative, infinite or NaN sizes all fall back to 200×150. A video
  // alone takes 150. Four pictures take two rows. Seven and ten both take three.
  const std::vector<Case> cases = {
      {{picture("400", "300")}, "", 200, 150, 150},
      {{picture("300", "600")}, "", 100, 200, std::min(200.0, 3 * c + 10)},
      {{picture("0", "0")}, "", 200, 150, 150},
      {{picture(std::nullopt, std::nullopt)}, "", 200, 150, 150},
      {{picture("abc", "300")}, "", 200, 150, 150},
      {{picture("-400", "300")}, "", 200, 150, 150},
      {{picture("400", "-300")}, "", 200, 150, 150},
      {{picture("inf", "300")}, "", 200, 150, 150},
      {{picture("400", "nan")}, "", 200, 150, 150},
      {{}, "v.mp4", 0, 0, 150},
      {{}, "", 0, 0, 0},
      {std::vector<VQFriendCircleWebImageModel>(4, picture("1", "1")), "", 0, 0, 2 * c + 5},
      {std::vector<VQFriendCircleWebImageModel>(7, picture("1", "1")), "", 0, 0, 3 * c + 10},
      {std::vector<VQFriendCircleWebImageModel>(10, picture("1", "1")), "", 0, 0, 3 * c + 10},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    VQFriendCirclePostDetailModel post;
    post.imageArray = cases[i].images;
    post.video = cases[i].video;
    // The size is checked only in single-picture cases, where the expected width is nonzero.
    if (cases[i].width > 0) {
      const gfx::Size size = Header::getScaledImageViewSize(post);
      EXPECT_DOUBLE_EQ(size.width, cases[i].width) << i;
      EXPECT_DOUBLE_EQ(size.height, cases[i].height) << i;
    }
    EXPECT_NEAR(Header::calculateImagesViewHeight(post), std::min(cases[i].area, 3 * c + 10), 1e-9) << i;
  }
}

TEST_F(PostDetailLayoutTest, HeaderHeightAddsThePlaceAndFoldsLongTexts) {
  VQFriendCirclePostDetailModel post;
  post.content = "短";
  Header::configHeaderData(post);
  const double plain = post.headerHeight;
  post.location = "市图书馆";
  Header::configHeaderData(post);
  // A location adds exactly 20 points.
  EXPECT_DOUBLE_EQ(post.headerHeight, plain + 20);

  std::string longText;
  // Twelve lines, more than the folding threshold the ASSERT below relies on.
  for (int i = 0; i < 12; ++i) longText += "第" + std::to_string(i) + "行\n";
  post.content = longText;
  post.location.reset();
  Header::configHeaderData(post);
  ASSERT_GE(post.contentLineNum, 9);
  const double folded = post.headerHeight;
  // Folded, the header uses the limited label height plus fixed margins. There is no pictures area
  // and no location here.
  EXPECT_DOUBLE_EQ(folded, post.contentLabelLimitHeight + 35 + 40 + 0 + 0 + 5 + 20 + 15);
  post.isShowMoreContentStatus = true;
  Header::configHeaderData(post);
  // Unfolding adds exactly the difference between the real and the limited label heights.
  EXPECT_DOUBLE_EQ(post.headerHeight - folded, post.contentLabelRealHeight - post.contentLabelLimitHeight);
}

TEST_F(PostDetailLayoutTest, LikerTextNamesUpToTheLimitAndItsTailOpensTheList) {
  struct Case {
    std::optional<std::string> limit;
    std::string text;
  };
  // A limit of 2 names two likers and then the tail with the full count of 3. A limit equal to the
  // count names everyone with no tail. A missing or negative limit shows the tail alone.
  const std::vector<Case> cases = {
      {"2", "甲, 乙乙，等3人已经关注"},
      {"3", "甲, 乙乙, 丙"},
      {std::nullopt, "，等3人已经关注"},
      {"-4", "，等3人已经关注"},
  };
  for (const auto& c : cases) {
    VQFriendCirclePostDetailModel post;
    post.mid = "42";
    post.likeArray = {liker("1", "甲"), liker("2", "乙乙"), liker("3", "丙")};
    post.likeLimitNum = c.limit;
    const ui::RichText text = LikeCell::getLikeAttributedString(post);
    EXPECT_EQ(text.string(), c.text) << c.limit.value_or("none");
    const size_t tail = c.text.find("等");
    if (tail != std::string::npos) {
      // find gives a byte offset, while the highlight index counts UTF-16 units, hence the
      // conversion.
      const size_t at = base::utf16Length(c.text.substr(0, tail));
      EXPECT_EQ(highlightAt(text, at), (base::Value{{"mid", "42"}})) << c.text;
    }
  }
  VQFriendCirclePostDetailModel post;
  post.likeArray = {liker("1", "甲"), liker("2", "乙乙")};
  post.likeLimitNum = "5";
  const ui::RichText text = LikeCell::getLikeAttributedString(post);
  // In "甲, 乙乙" index 0 is 甲 and index 3 is the first 乙. Index 1, the comma, carries no highlight.
  EXPECT_EQ(highlightAt(text, 0), (base::Value{{"id", "1"}, {"name", "甲"}}));
  EXPECT_EQ(highlightAt(text, 3), (base::Value{{"id", "2"}, {"name", "乙乙"}}));
  EXPECT_TRUE(highlightAt(text, 1).is_null());

  // A liker who came without a name shows nothing in its place, never "(null)"; the names after it
  // keep their own highlights.
  VQFriendCirclePostDetailLikeModel nameless = liker("2", "");
  nameless.uname.reset();
  post.likeArray = {liker("1", "甲"), nameless, liker("3", "丙")};
  const ui::RichText withNameless = LikeCell::getLikeAttributedString(post);
  // 丙 sits at index 5: 甲, comma, space, comma, space.
  EXPECT_EQ(withNameless.string(), "甲, , 丙");
  EXPECT_EQ(highlightAt(withNameless, 5), (base::Value{{"id", "3"}, {"name", "丙"}}));
}

TEST_F(PostDetailLayoutTest, NamesWithEmoticonsHighlightTheirOwnCharacters) {
  // "[微笑]" becomes one picture: the second name starts right after the first and its ", ".
  VQFriendCirclePostDetailModel post;
  // "笑[微笑]" takes two characters, 笑 and one picture. With ", " after it, 乙 lands at index 4 and
  // the total length is 5.
  post.likeArray = {liker("1", "笑[微笑]"), liker("2", "乙")};
  post.likeLimitNum = "5";
  const ui::RichText likes = LikeCell::getLikeAttributedString(post);
  ASSERT_EQ(likes.length(), 5u);
  EXPECT_EQ(highlightAt(likes, 1), (base::Value{{"id", "1"}, {"name", "笑[微笑]"}}));
  EXPECT_EQ(highlightAt(likes, 4), (base::Value{{"id", "2"}, {"name", "乙"}}));

  VQFriendCirclePostDetailCommentModel reply;
  reply.re_uid = "5";
  reply.re_uname = "丁[微笑]";
  reply.content = "好";
  const ui::RichText text = VQFriendCirclePostDetailCommentCell::getCommentAttributedString(reply);
  // "回复" + 2 for the name + ": 好".
  ASSERT_EQ(text.length(), 7u);
  // Index 2 is 丁 and index 3 is its picture. Both belong to the name, while index 4, the colon,
  // does not.
  EXPECT_EQ(highlightAt(text, 3), (base::Value{{"id", "5"}, {"name", "丁[微笑]"}}));
  EXPECT_TRUE(highlightAt(text, 4).is_null());
}

TEST_F(PostDetailLayoutTest, RowHeightsFollowTagsLikesAndComments) {
  VQFriendCirclePostDetailModel post;
  VQFriendCirclePostDetailTagCell::configCellData(post);
  // With no tags and no comments the tag row has no height. A comment alone gives 5 points of
  // spacing.
  EXPECT_EQ(post.tagViewHeight, 0);
  post.commentArray.resize(1);
  VQFriendCirclePostDetailTagCell::configCellData(post);
  EXPECT_EQ(post.tagViewHeight, 5);
  post.tagArray.resize(5);
  VQFriendCirclePostDetailTagCell::configCellData(post);
  const double chip = VQFriendCirclePostDetailTagCell::chipSize().height;
  // Five tags wrap onto two chip rows, plus 5 + 5 + 5 of padding, rounded up.
  EXPECT_EQ(post.tagViewHeight, std::ceil(5 + 2 * chip + 5 + 5));

  LikeCell::configCellData(post);
  EXPECT_EQ(post.likeStringCellHeight, 0);
  post.likeArray = {liker("1", "甲")};
  post.likeLimitNum = "5";
  LikeCell::configCellData(post);
  // The like row is its text's height plus 10 points, and 0 when there are no likers.
  EXPECT_EQ(post.likeStringCellHeight, post.likeStringHeight + 10);
  EXPECT_GT(post.likeStringHeight, 0);

  VQFriendCirclePostDetailCommentModel plain;
  plain.content = "好";
  VQFriendCirclePostDetailCommentCell::configCellData(plain);
  EXPECT_EQ(VQFriendCirclePostDetailCommentCell::getCommentLabelString(plain), "好");
  // A comment with no reply target shows its content alone. The row is the text height plus 45
  // points.
  EXPECT_DOUBLE_EQ(plain.cellHeight, plain.commentStringHeight + 45);
}

// The likers' row: a red heart in the gutter before the names, level with their first line; the
// names start after it.
TEST_F(PostDetailLayoutTest, TheLikersRowShowsItsHeartBeforeTheNames) {
  auto post = std::make_shared<VQFriendCirclePostDetailModel>();
  post->likeArray = {liker("1", "王芳"), liker("2", "李强")};
  post->likeLimitNum = "5";
  LikeCell::configCellData(*post);
  auto cell = LikeCell::getInstance();
  cell->dataModel = post;
  cell->refreshView();
  cell->setFrame({0, 0, 375, post->likeStringCellHeight});
  cell->layoutIfNeeded();
  const auto image = drawn::picture(*cell);
  const auto red = drawn::near(gfx::Color::rgb255(231, 30, 30), 60);
  // The heart is looked for in the 10–38 point strip, and nothing red is allowed in the first 12
  // points.
  EXPECT_GT(drawn::count(*image, {10, 0, 28, post->likeStringCellHeight}, red), 40u) << "no heart in the gutter";
  EXPECT_EQ(drawn::count(*image, {0, 0, 12, post->likeStringCellHeight}, red), 0u);
  // The names must appear in the 120 points that start at x = 38, right after the heart's strip.
  EXPECT_GT(drawn::count(*image, {38, 0, 120, post->likeStringCellHeight}, drawn::dark), 20u) << "no names after it";
}

}  // namespace

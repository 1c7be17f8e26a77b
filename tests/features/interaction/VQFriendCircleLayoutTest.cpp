/*
 * Unit tests for the static layout sums of the friend-circle feed cells: picture-area height and
 * single-picture size, folded and unfolded text height, the like line, the comment window and the
 * tag-row height. Each test fills a post model by hand, runs one static calculate or config method
 * on it and checks the number it returns or writes back into the model. The fixture fixes the
 * screen before every test because the expected widths are derived from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/login/VQUserHelper.h"
#include "features/interaction/VQFriendCircleHomePostInfoCell.h"
#include "features/interaction/VQFriendCircleHomePostLikeCell.h"
#include "features/interaction/VQFriendCircleHomePostTagCell.h"
#include "features/interaction/VQFriendCircleHomeTableView.h"
#include "platform/ui/Screen.h"

namespace {

class FriendCircleLayoutTest : public ::testing::Test {
 protected:
  // A 375-point-wide screen at scale 2; the grid cell width and every expected multi-picture
  // height below depend on this width.
  FriendCircleLayoutTest() { ui::Screen::main().setBounds({375, 667}, 2); }
};

// Width and height are strings, so the cases can feed zero, negative, infinite and NaN sizes to
// the layout.
VQFriendCircleWebImageModel picture(const char* width, const char* height) { return {"t", "s", width, height}; }

TEST_F(FriendCircleLayoutTest, PictureAreaFollowsTheCountAndTheSingleSize) {
  // Side of one grid cell: the screen width less 140 points, split in three, e.g. (375 - 140) / 3
  // ≈ 78.33.
  const double cell = (375.0 - 140) / 3;
  struct Case {
    std::vector<VQFriendCircleWebImageModel> images;
    std::string video;
    double height;
  };
  // No pictures and no video give 0; a video alone gives 150; one picture of unusable size falls
  // back to 150; 1000×500 scales to 100 high and 500×1000 to 200; four pictures take two rows with
  // one 5-point gap, ten take three rows with two gaps.
  const std::vector<Case> cases = {
      {{}, "", 0},
      {{}, "v.mp4", 150},
      {{picture("0", "0")}, "", 150},
      {{picture("-1000", "500")}, "", 150},
      {{picture("1000", "-500")}, "", 150},
      {{picture("inf", "500")}, "", 150},
      {{picture("1000", "nan")}, "", 150},
      {{picture("1000", "500")}, "", 100},
      {{picture("500", "1000")}, "", 200},
      {std::vector<VQFriendCircleWebImageModel>(4, picture("1", "1")), "", 2 * cell + 5},
      {std::vector<VQFriendCircleWebImageModel>(10, picture("1", "1")), "", 3 * cell + 10},
  };
  for (const auto& c : cases) {
    VQFriendCirclePostModel post;
    post.imageArray = c.images;
    if (!c.video.empty()) post.video = c.video;
    EXPECT_DOUBLE_EQ(VQFriendCircleHomePostInfoCell::calculateImagesViewHeight(post), c.height)
        << c.images.size() << " pictures";
    // Only the single-picture fallback cases also check the returned box size.
    if (c.images.size() == 1 && c.height == 150) {
      // A single picture of no usable size gets the fixed box.
      EXPECT_EQ(VQFriendCircleHomePostInfoCell::getScaledImageViewSize(post), (gfx::Size{200, 150}))
          << c.images[0].width.value_or("") << "x" << c.images[0].height.value_or("");
    }
  }
  // A tall 500×1000 picture gets height 200 and width 100, keeping its aspect ratio.
  VQFriendCirclePostModel tall;
  tall.imageArray = {picture("500", "1000")};
  EXPECT_EQ(VQFriendCircleHomePostInfoCell::getScaledImageViewSize(tall), (gfx::Size{100, 200}));
}

TEST_F(FriendCircleLayoutTest, LongTextFoldsAtFiveLinesAndUnfoldsByTheDifference) {
  VQFriendCirclePostModel empty;
  VQFriendCircleHomePostInfoCell::configCellData(empty);
  // An empty post still has the fixed spacing: 35 + 10 + 5 + 20 + 15 = 85, with zero for text and
  // pictures.
  EXPECT_DOUBLE_EQ(empty.postInfoHeight, 0 + 35 + 10 + 0 + 0 + 5 + 20 + 15);

  VQFriendCirclePostModel post;
  std::string text;
  for (int i = 0; i < 12; ++i) text += "第" + std::to_string(i) + "行\n";
  post.content = text;
  VQFriendCircleHomePostInfoCell::configCellData(post);
  // Twelve newline-ended lines are far past the five-line fold, so the folded branch is taken.
  ASSERT_GE(post.contentLineNum, 9);
  const double folded = post.postInfoHeight;
  // Folded height is the limit height plus the fixed 35 + 40 + 5 + 20 + 15, rounded up after
  // conversion to float.
  EXPECT_DOUBLE_EQ(folded, std::ceil(static_cast<float>(post.contentLabelLimitHeight + 35 + 40 + 5 + 20 + 15)));
  post.isShowMoreContentStatus = true;
  VQFriendCircleHomePostInfoCell::configCellData(post);
  // Unfolding adds exactly the difference between the text's real height and its limit height.
  EXPECT_DOUBLE_EQ(post.postInfoHeight - folded, post.contentLabelRealHeight - post.contentLabelLimitHeight);
}

TEST_F(FriendCircleLayoutTest, LikeLineListsUpToTheLimitThenLinksToEverybody) {
  struct Case {
    const char* limit;
    std::string line;
  };
  // A limit of "2" lists two names and then the count suffix for all 3; "5" and "-1" list
  // everyone; "0" leaves only the suffix.
  const std::vector<Case> cases = {{"2", "A, B，等3人已经关注"}, {"5", "A, B, C"}, {"-1", "A, B, C"}, {"0", "，等3人已经关注"}};
  for (const auto& c : cases) {
    VQFriendCirclePostModel post;
    post.likeLimitNum = c.limit;
    post.likeArray = {{"1", "A"}, {"2", "B"}, {"3", "C"}, {std::nullopt, "nobody"}, {"5", ""}};
    const ui::RichText line = VQFriendCircleHomePostLikeCell::getLikeAttributedString(post);
    EXPECT_EQ(line.string(), c.line) << "limit " << c.limit;
    // The entries without an id or with an empty name are removed from the model itself, leaving
    // three.
    EXPECT_EQ(post.likeArray.size(), 3u);
  }
}

TEST_F(FriendCircleLayoutTest, CommentWindowStopsAtTheLimitOrOnceTheRowsPassOneHundredPoints) {
  struct Case {
    const char* limit;
    size_t comments;
    size_t lines;  // lines per comment
    bool expand;
    int64_t maxShown;
  };
  // One line of comment text is 15 + 4 = 19 high, its row 24 (29 for the last).
  const std::vector<Case> cases = {
      {"0", 4, 1, true, 2},    // nothing shows, the expand row does
      {"2", 2, 1, false, 5},   // both show
      {"2", 3, 1, true, 4},    // two show, expand row
      {"10", 3, 3, true, 4},   // rows of ~60: two reach 100 before the third
      {"-1", 3, 1, false, 6},  // a negative limit shows them all
  };
  for (const auto& c : cases) {
    VQFriendCirclePostModel post;
    post.commentLimitNum = c.limit;
    std::string text = "x";
    for (size_t l = 1; l < c.lines; ++l) text += "\nx";
    for (size_t i = 0; i < c.comments; ++i) {
      VQFriendCircleCellCommentModel comment;
      comment.commentUserName = "A";
      comment.content = text;
      post.commentArray.push_back(comment);
    }
    // The call writes isShowExpandCell and maxShowIndexOfTableView back into the post.
    VQFriendCircleHomeTableView::configCellDataModel(post);
    EXPECT_EQ(post.isShowExpandCell, c.expand) << "limit " << c.limit << ", " << c.comments << " comments";
    EXPECT_EQ(post.maxShowIndexOfTableView, c.maxShown) << "limit " << c.limit << ", " << c.comments << " comments";
  }
}

TEST_F(FriendCircleLayoutTest, FiveTagsMakeTwoChipRows) {
  VQFriendCirclePostModel post;
  post.tagArray.resize(5);
  VQFriendCircleHomePostTagCell::configCellData(post);
  // One chip row is 61.25 / 2.333 high; five tags need two rows, plus the 5 and 10 points of
  // padding.
  const double chip = 61.25 / 2.333;
  EXPECT_NEAR(post.tagViewHeight, 5 + 2 * chip + 10, 1e-9);
  post.tagArray.clear();
  VQFriendCircleHomePostTagCell::configCellData(post);
  // With no tags the tag area has no height at all.
  EXPECT_EQ(post.tagViewHeight, 0);
}

}  // namespace

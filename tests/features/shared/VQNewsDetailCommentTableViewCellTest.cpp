/*
 * Checks how VQNewsDetailCommentCellModel reads reply JSON, the heights configCellData stores on
 * it, and how the cell lays out after refreshView. comment() parses one JSON object and runs
 * configCellData, so each model already holds its text layouts, heights and cell height; rowFor()
 * then puts the model into a fresh cell. Heights are compared as differences from a one-line
 * comment, so only the body and quote areas count. A body of six rows or more folds to three rows
 * plus a 30-high button, and quotes are cut to three rows. Likes toggle only on "0" and "1" marks,
 * with counts kept as decimal strings.
 */
#include "features/shared/VQNewsDetailCommentTableViewCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/ui/theme/VQColor.h"
#include "features/shared/VQNewsDetailCommentCellModel.h"
#include "input/VQRichTextLabel.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// describeFont is 15: a text of N explicit lines lays out in N rows, (N - 1) × 15 × 1.36 + 19 high.
double rowsHeight(int rows) { return std::ceil(static_cast<float>((rows - 1) * 15 * 1.36 + 15 + 4)); }

// Joins count lines "评论0", "评论1", … with newlines and no trailing one, so the text lays out in
// exactly count rows. A count of 0 gives an empty string.
std::string lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + std::string("评论") + std::to_string(i);
  return text;
}

// at(0) throws if the array produced no model. configCellData fills the model's layout and height
// fields in place.
std::shared_ptr<VQNewsDetailCommentCellModel> comment(const base::Value& json) {
  auto models = VQNewsDetailCommentCellModel::modelsFromArray(base::Value::array({json}));
  auto model = models.at(0);
  VQNewsDetailCommentTableViewCell::configCellData(model);
  return model;
}

// Counts like taps and records each index passed with a fold tap.
class Host : public VQNewsDetailCommentTableViewCellDelegate {
 public:
  void handleLikeClick(VQNewsDetailCommentTableViewCell&) override { ++likes; }
  void handleShowMoreContentButtonClick(int64_t index) override { folds.push_back(index); }
  int likes = 0;
  std::vector<int64_t> folds;
};

// Returns a fresh cell on each call, so no state carries over between rows.
std::shared_ptr<VQNewsDetailCommentTableViewCell> rowFor(const std::shared_ptr<VQNewsDetailCommentCellModel>& model) {
  auto cell = VQNewsDetailCommentTableViewCell::getInstance();
  cell->dataModel = model;
  cell->refreshView();
  return cell;
}

}  // namespace

TEST(VQNewsDetailCommentCellModel, ReadsTheReplyKeysAndTheQuote) {
  auto model = comment({{"id", 7}, {"uid", "u1"}, {"name", "张三"}, {"favicon", "http://a/b.png"},
                        {"time", "昨天"}, {"comment", "好"}, {"special", "2"}, {"cmt_praise_stauts", "1"},
                        {"praises", 3}, {"gender", "1"}, {"", "x"},
                        {"re_cmt", {{"name", "李四"}, {"comment", "原文"}}}});
  // Numeric JSON values come out as strings: id 7 reads "7" and praises 3 reads "3".
  EXPECT_EQ(model->commentId, "7");
  EXPECT_EQ(model->userId, "u1");
  EXPECT_EQ(model->avatar, "http://a/b.png");
  EXPECT_EQ(model->content, "好");
  EXPECT_EQ(model->type, "2");
  EXPECT_EQ(model->isLiked, "1");
  EXPECT_EQ(model->likeCount, "3");
  EXPECT_FALSE(model->gender.has_value());  // never read from a reply
  ASSERT_TRUE(model->hasQuote());
  EXPECT_EQ(model->replayDic->replayCommentContent, "原文");
  EXPECT_FALSE(model->isShowMoreContentStatus);
}

TEST(VQNewsDetailCommentTableViewCell, FoldsTextsOfSixRowsOrMore) {
  struct Case {
    int rows;
    bool folds;
  };
  // The cases straddle the fold threshold: five rows stay open and six rows fold.
  for (const Case& c : {Case{1, false}, Case{5, false}, Case{6, true}, Case{9, true}}) {
    SCOPED_TRACE(c.rows);
    auto model = comment({{"comment", lines(c.rows)}});
    // A one-line comment serves as the baseline, so the cell height difference counts only the
    // body.
    auto none = comment({{"comment", lines(1)}});
    ASSERT_TRUE(model->contentTextLayout);
    EXPECT_EQ(model->contentTextLayout->rowCount(), static_cast<size_t>(c.rows));
    EXPECT_EQ(model->contentLabelRealHeight, rowsHeight(c.rows));
    // The limit is always three rows: (3 − 1) × 15 × 1.36 + 19 = 59.8, rounded up to 60.
    EXPECT_EQ(model->contentLabelLimitHeight, rowsHeight(3));
    // A folded body shows three rows plus 30 for the show-more button. For six rows that is 90,
    // against the baseline's single row of 19.
    const double shown = c.folds ? rowsHeight(3) + 30 : rowsHeight(c.rows);
    EXPECT_EQ(model->cellHeight - none->cellHeight, shown - rowsHeight(1));
    auto cell = rowFor(model);
    EXPECT_EQ(cell->showMoreButton->isHidden(), !c.folds);
    // The button's height constraint is 30 when folded and 0 otherwise.
    EXPECT_EQ(cell->showMoreButtonHeightConstraint, c.folds ? 30 : 0);
    EXPECT_EQ(cell->contentHeightConstraint, c.folds ? rowsHeight(3) : rowsHeight(c.rows));
  }
}

TEST(VQNewsDetailCommentTableViewCell, FoldButtonFlipsTheModelAndTellsTheRowIndex) {
  auto model = comment({{"comment", lines(6)}});
  auto cell = rowFor(model);
  auto host = std::make_shared<Host>();
  cell->delegate = host;
  cell->setTag(4);
  EXPECT_EQ(cell->showMoreButton->currentTitle(), "展开");
  const double foldedHeight = model->cellHeight;

  // The tap flips the model's flag and reports the cell's tag, 4, as the row index. It does not
  // recompute any height.
  cell->showMoreButton->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_TRUE(model->isShowMoreContentStatus);
  EXPECT_EQ(host->folds, std::vector<int64_t>{4});
  EXPECT_EQ(model->cellHeight, foldedHeight);  // the host measures again, not the row

  // Rerunning configCellData with the flag set unfolds the body, so the cell grows by the six-row
  // height less the three-row one.
  VQNewsDetailCommentTableViewCell::configCellData(model);
  cell->refreshView();
  EXPECT_EQ(model->cellHeight - foldedHeight, rowsHeight(6) - rowsHeight(3));
  EXPECT_EQ(cell->showMoreButton->currentTitle(), "收起");
  // After unfolding, the button's image view carries a non-identity transform.
  EXPECT_FALSE(cell->showMoreButton->imageView().transform().isIdentity());
  EXPECT_EQ(cell->contentHeightConstraint, rowsHeight(6));

  cell->likeNumButton->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(host->likes, 1);
}

TEST(VQNewsDetailCommentTableViewCell, QuotesOfFourRowsOrMoreAreCutAndAnEmptyNameShowsNone) {
  auto plain = comment({{"comment", "好"}});
  // "名：" plus lines: the quote's row count is the number of lines.
  auto threeRows = comment({{"comment", "好"}, {"re_cmt", {{"name", "李四"}, {"comment", lines(3)}}}});
  auto fiveRows = comment({{"comment", "好"}, {"re_cmt", {{"name", "李四"}, {"comment", lines(5)}}}});
  auto noName = comment({{"comment", "好"}, {"re_cmt", {{"name", ""}, {"comment", "原文"}}}});

  // A quote adds 10 + 20 plus its text height. With three rows that is 30 + 60 = 90.
  EXPECT_EQ(threeRows->cellHeight - plain->cellHeight, 10 + 20 + rowsHeight(3));
  EXPECT_EQ(fiveRows->toCommentContentRealHeight, rowsHeight(5));
  // Five quoted rows are measured at full height, but the cell grows by only three rows' worth.
  EXPECT_EQ(fiveRows->cellHeight - plain->cellHeight, 10 + 20 + rowsHeight(3));
  // An empty quote name adds no height, as if there were no quote at all.
  EXPECT_EQ(noName->cellHeight, plain->cellHeight);

  auto quoted = rowFor(fiveRows);
  EXPECT_FALSE(quoted->toCommentBGView->isHidden());
  // The quote background is three rows plus 20.
  EXPECT_EQ(quoted->toCommentBGViewHeightConstraint, rowsHeight(3) + 20);
  auto unquoted = rowFor(noName);
  EXPECT_TRUE(unquoted->toCommentBGView->isHidden());

  // A quote whose comment did not come shows the name alone, never a stand-in for the missing text.
  auto nameOnly = comment({{"comment", "好"}, {"re_cmt", {{"name", "李四"}}}});
  ASSERT_TRUE(nameOnly->toCommentAttributedString);
  EXPECT_EQ(nameOnly->toCommentAttributedString->string(), "李四：");
  EXPECT_FALSE(rowFor(nameOnly)->toCommentBGView->isHidden());
}

TEST(VQNewsDetailCommentTableViewCell, LikeButtonBadgeAndMissingValues) {
  auto bare = comment({{"comment", "好"}, {"special", "4"}});
  // With no praises, the like button is 49 wide and its title reads "0".
  EXPECT_EQ(bare->likeButtonWidth, 49);
  auto row = rowFor(bare);
  EXPECT_EQ(row->likeNumButton->currentTitle(), "0");
  // Type "4" hides the badge, and a missing avatar falls back to the default image.
  EXPECT_TRUE(row->typeImageView->isHidden());
  EXPECT_EQ(row->avatarImageView->imageName(), "评论-赞-默认头像");

  auto liked = comment({{"comment", "好"}, {"special", "3"}, {"praises", "12"}, {"cmt_praise_stauts", "1"}});
  // With 12 likes: 2 × 12 × 9 / 16 = 13.5, plus 49 gives 62.5, rounded up to 63.
  EXPECT_EQ(liked->likeButtonWidth, std::ceil(static_cast<float>(2 * 12 * 9.0 / 16 + 49)));
  row = rowFor(liked);
  EXPECT_EQ(row->likeNumButton->currentTitle(), "12");
  // A liked mark of "1" colours the count in the theme colour.
  EXPECT_EQ(row->likeNumButton->currentTitleColor(), VQColor::themeColor());
  EXPECT_FALSE(row->typeImageView->isHidden());
  EXPECT_EQ(row->typeImageView->imageName(), "information_icon_评论员");
}

TEST(VQNewsDetailCommentCellModel, TogglesTheLikeOnlyFromAKnownMark) {
  struct Case {
    std::optional<std::string> mark, count, wantMark, wantCount;
  };
  // These are the int64 limits. The expected counts step past them, so counts are not held in a
  // 64-bit integer.
  const std::string max = "9223372036854775807", min = "-9223372036854775808";
  // Mark "1" un-likes and decrements, "0" likes and increments, and a missing count likes up to
  // "1". A missing or unknown mark leaves both values unchanged.
  for (const Case& c : {Case{"1", "3", "0", "2"}, Case{"0", "3", "1", "4"}, Case{"0", std::nullopt, "1", "1"},
                        Case{std::nullopt, "3", std::nullopt, "3"}, Case{"2", "3", "2", "3"},
                        // Counts move by one whatever their size, never wrapping nor falling below the
                        // count shown; an un-like of "0" stays "0"; a count the server sent below zero
                        // moves by one like any other.
                        Case{"0", max, "1", "9223372036854775808"},
                        Case{"0", "99999999999999999999", "1", "100000000000000000000"},
                        Case{"1", min, "0", "-9223372036854775809"},
                        Case{"1", "0", "0", "0"}, Case{"0", "-5", "1", "-4"}, Case{"1", "-5", "0", "-6"},
                        Case{"0", "-1", "1", "0"}, Case{"1", max, "0", "9223372036854775806"}}) {
    SCOPED_TRACE(c.count.value_or("none"));
    VQNewsDetailCommentCellModel model;
    model.isLiked = c.mark;
    model.likeCount = c.count;
    model.toggleLikedState();
    EXPECT_EQ(model.isLiked, c.wantMark);
    EXPECT_EQ(model.likeCount, c.wantCount);
  }
}

// The rows of "我的评论": each is measured once, when its page arrives, and the table and the cell
// use those measures; the comment's text fits the height measured for it.
#include <gtest/gtest.h>

#include <cmath>

#include "features/personal/VQMyCommentListViewController.h"
#include "features/personal/VQMyCommentTableViewCell.h"
#include "features/personal/VQMyCommentViewController.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/features/personal/MyListsFixture.h"

namespace {

base::Value comment(const std::string& id, const std::string& text, const std::string& date) {
  return {{"id", id}, {"content", text}, {"img", ""}, {"title", "条目" + id}, {"date", date}, {"type", "1"}};
}

class MyCommentRowTest : public MyListsFixture {
 protected:
  std::shared_ptr<VQMyCommentListViewController> openComments(const base::Value& data) {
    queue("Personal/BeforeMyCmtList",
          page(base::Value::array({{{"id", "1"}, {"name", "新闻"}, {"ca", "Personal/MyCmt"}, {"type", "1"}}})));
    queue("Personal/MyCmt", page(data));
    host = open<VQMyCommentViewController>(VQMyCommentViewController::kStoryboard,
                                           VQMyCommentViewController::kIdentifier);
    return std::dynamic_pointer_cast<VQMyCommentListViewController>(host->listAt(0));
  }
  std::shared_ptr<VQMyCommentTableViewCell> cellAt(VQMyCommentListViewController& list, size_t row) {
    auto cell = std::dynamic_pointer_cast<VQMyCommentTableViewCell>(
        list.tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
    if (cell) cell->layoutIfNeeded();
    return cell;
  }
  std::shared_ptr<VQMyCommentViewController> host;
};

bool whole(double value) { return value == std::ceil(value); }

}  // namespace

TEST_F(MyCommentRowTest, EachRowIsItsCommentsRoundedUpHeightPlus109AndTheCommentFits) {
  std::string longText;
  for (int i = 0; i < 12; ++i) longText += "坚持学习，联系实际。";
  auto list = openComments(base::Value::array(
      {comment("1", "好", "2026-01-03"), comment("2", longText, "2026-01-04"), comment("3", "没有日期", "")}));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->dataArray().size(), 3u);
  const std::string texts[] = {"好", longText, "没有日期"};
  for (size_t i = 0; i < 3; ++i) {
    const VQMyCommentModel& row = list->dataArray()[i];
    // "我:" and the comment in the theme's body font at the screen width less 30, rounded up.
    gfx::TextLayoutOptions options;
    options.maxWidth = ui::Screen::main().bounds().width() - 30;
    const double text = std::ceil(gfx::TextMetrics::boundingSize("我:" + texts[i], VQFont::describeFont(), options).height);
    ASSERT_GT(text, 10) << i;
    EXPECT_EQ(row.myCommentLabelHeight, text) << i;
    EXPECT_EQ(row.cellHeight, text + 109) << i;
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath(ui::IndexPath{0, i}).height(), row.cellHeight) << i;

    // The label is as high as measured, and its text needs no more than that at the label's width.
    auto cell = cellAt(*list, i);
    ASSERT_TRUE(cell) << i;
    const gfx::Rect frame = cell->myCommentLabel->frame();
    EXPECT_EQ(frame.height(), row.myCommentLabelHeight) << i;
    EXPECT_LE(cell->myCommentLabel->sizeThatFits({frame.width(), 1e6}).height, frame.height() + 0.5) << i;
  }
  // The long comment wraps onto several lines, each row keeps its own height.
  EXPECT_GT(list->dataArray()[1].myCommentLabelHeight, 2 * list->dataArray()[0].myCommentLabelHeight);
  EXPECT_EQ(list->dataArray()[0].myCommentLabelHeight, list->dataArray()[2].myCommentLabelHeight);
}

TEST_F(MyCommentRowTest, AnEmptyDateTakesNoWidth) {
  auto list = openComments(base::Value::array({comment("1", "好", "2026-01-03"), comment("2", "好", "")}));
  ASSERT_TRUE(list);
  const VQMyCommentModel& dated = list->dataArray()[0];
  EXPECT_TRUE(whole(dated.dateLabelWidth));
  EXPECT_GT(dated.dateLabelWidth, 0);
  EXPECT_EQ(list->dataArray()[1].dateLabelWidth, 0);

  auto cell = cellAt(*list, 1);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->dateLabel->frame().width(), 0);
  // The source follows straight after the cover's gap, where the date would have stood.
  EXPECT_EQ(cell->sourceLabel->frame().x(), cell->dateLabel->frame().x());
  auto datedCell = cellAt(*list, 0);
  ASSERT_TRUE(datedCell);
  EXPECT_EQ(datedCell->dateLabel->frame().width(), dated.dateLabelWidth);
}

// The reply never sends a comment count, so the badge stays away; a count, where one is known,
// shows with a whole width of its text plus 4. An empty badge draws nothing, not even its border.
TEST_F(MyCommentRowTest, TheCountBadgeShowsOnlyForANonZeroCount) {
  struct Case {
    std::optional<std::string> count;
    std::string text;
  };
  for (const Case& c : {Case{std::nullopt, ""}, Case{"0", ""}, Case{"abc", ""}, Case{"12", "12评论"}}) {
    VQMyCommentModel record;
    record.comment = "好";
    record.title = "条目";
    record.date = "2026-01-03";
    record.numberOfComments = c.count;
    VQMyCommentTableViewCell::configData(record);
    auto cell = std::make_shared<VQMyCommentTableViewCell>();
    cell->setFrame({0, 0, 375, record.cellHeight});
    cell->refreshView(record);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->commentNumLabel->text(), c.text) << c.count.value_or("none");
    EXPECT_EQ(cell->commentNumLabel->isHidden(), c.text.empty()) << c.count.value_or("none");
    if (!c.text.empty()) {
      EXPECT_TRUE(whole(record.commentNumLabelWidth));
      EXPECT_EQ(cell->commentNumLabel->frame().width(), record.commentNumLabelWidth);
      EXPECT_GE(record.commentNumLabelWidth, cell->commentNumLabel->sizeThatFits({1e6, 1e6}).width + 4 - 1);
    }
  }
}

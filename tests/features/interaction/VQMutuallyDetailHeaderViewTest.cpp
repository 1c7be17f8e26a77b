/*
 * Tests the mutual-help detail header: the static configHeaderData, which turns a model's texts
 * into label heights and a total header height, and refreshView, which draws a configured model.
 * `lines` builds numbered multi-line content, and `model` fills in a title, content and tags "0".
 * `withoutText` adds the fixed gaps the tests expect to the measured name, date and title heights.
 * Each expected height adds 10, the shown text height, and 30 for the fold button when the text
 * folds, then rounds up with ceil.
 */
#include "features/interaction/VQMutuallyDetailHeaderView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

std::string lines(int count) {
  std::string text;
  // lines(2) gives "第1行\n第2行": each line after the first is put after a newline.
  for (int n = 0; n < count; ++n) text += (n ? "\n第" : "第") + std::to_string(n + 1) + "行";
  return text;
}

VQMutuallyDetailHeaderViewModel model(const std::string& content, const std::string& title = "标题") {
  VQMutuallyDetailHeaderViewModel m;
  m.title = title;
  m.content = content;
  m.tags = "0";
  return m;
}

// The header without any text: its fixed parts and the name, date and title lines.
double withoutText(const VQMutuallyDetailHeaderViewModel& m) {
  // For name 20, date 15 and title 22 this gives 18+20+8+15+12+22+10 = 105.
  return 18 + m.nameLabelHeight + 8 + m.dateLabelHeight + 12 + m.titleLabelHeight + 10;
}

}  // namespace

TEST(MutualHeaderLayout, TextOfSixLinesOrMoreFoldsToThreeBehindAButton) {
  struct Case {
    int lines;
    bool folds;
  };
  // One and five lines show in full. Six and nine lines fold to the limit height, with a 30-point
  // button row added.
  for (const Case& c : {Case{1, false}, Case{5, false}, Case{6, true}, Case{9, true}}) {
    auto m = model(lines(c.lines));
    VQMutuallyDetailHeaderView::configHeaderData(m);
    const double shown = c.folds ? m.contentLabelLimitHeight : m.contentLabelRealHeight;
    EXPECT_EQ(m.headerHeight, std::ceil(withoutText(m) + 10 + shown + (c.folds ? 30 : 0))) << c.lines;
    if (c.folds) {
      EXPECT_LT(m.contentLabelLimitHeight, m.contentLabelRealHeight) << c.lines;
    }

    // Setting the expanded flag and configuring again must grow the header by exactly real minus
    // limit height when folded, and by 0 otherwise.
    m.isShowMoreContentStatus = true;
    const double folded = m.headerHeight;
    VQMutuallyDetailHeaderView::configHeaderData(m);
    EXPECT_EQ(m.headerHeight - folded, c.folds ? m.contentLabelRealHeight - m.contentLabelLimitHeight : 0) << c.lines;
  }
}

// An empty title and empty content measure 0, so the header is only the fixed gaps plus the name
// and date heights.
TEST(MutualHeaderLayout, NoTextAndNoTitleTakeNoRoom) {
  auto m = model("", "");
  VQMutuallyDetailHeaderView::configHeaderData(m);
  EXPECT_EQ(m.titleLabelHeight, 0);
  EXPECT_EQ(m.contentLabelRealHeight, 0);
  EXPECT_EQ(m.headerHeight, std::ceil(withoutText(m)));
}

TEST(MutualHeaderView, StateAndBadgeShowOnlyForKnownCodes) {
  struct Case {
    const char* tags;
    const char* special;
    const char* status;  // "" none shown
    bool badge;
  };
  // Tags "0" and "1" map to their status texts, and "2" shows none. is_special "1" and "3" show
  // the badge, and "0" does not. Seven lines always fold, so the button reads "展开" and the content
  // constraint equals the limit height.
  for (const Case& c : {Case{"0", "1", "解决中", true}, Case{"1", "3", "已解决", true}, Case{"2", "0", "", false}}) {
    auto header = VQMutuallyDetailHeaderView::getInstance();
    ASSERT_TRUE(header);
    auto m = std::make_shared<VQMutuallyDetailHeaderViewModel>(model(lines(7)));
    m->tags = c.tags;
    m->is_special = c.special;
    VQMutuallyDetailHeaderView::configHeaderData(*m);
    // The model is configured first, then given to the view, because refreshView draws from
    // dataModel's computed heights.
    header->dataModel = m;
    header->refreshView();
    EXPECT_EQ(header->solutionStatusLabel->isHidden(), std::string(c.status).empty()) << c.tags;
    if (*c.status) {
      EXPECT_EQ(header->solutionStatusLabel->text(), c.status);
    }
    EXPECT_EQ(!header->typeImageView->isHidden(), c.badge) << c.special;
    EXPECT_EQ(header->showMoreButton->currentTitle(), "展开");
    EXPECT_EQ(header->contentHeightConstraint, m->contentLabelLimitHeight);
  }
}

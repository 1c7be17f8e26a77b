// The search answer's elements, the keyword marks in a result's title and the result row's height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/information/VQInformationSearchCellTableViewCell.h"
#include "features/information/VQInformationSearchSectionModel.h"
#include "features/information/VQKeywordHighlightLabel.h"
#include "platform/base/Strings.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

using Model = VQInformationSearchSectionModel;

// The marked stretches of the label's text, as UTF-8.
std::vector<std::string> markedParts(const VQKeywordHighlightLabel& label) {
  std::vector<std::string> parts;
  const gfx::AttributedString text = label.attributedText();
  for (const auto& run : text.runs()) {
    if (run.attributes.foregroundColor == VQColor::themeColor()) {
      EXPECT_EQ(run.attributes.font, label.font());
      parts.push_back(base::toUtf8(text.utf16().substr(run.range.location, run.range.length)));
    }
  }
  return parts;
}

TEST(InformationSearchSectionModel, MapsEveryKindOfElementAndInheritsSectionTitles) {
  const base::Value data = base::Value::parse(R"([
    {"title": "无标题段落的结果", "id": "7", "type": 1},
    {"header": "新闻"},
    {"id": "1001", "title": "学习新闻", "date": "2026-01-02", "type": "1", "outurl": "", "keyword": "服务器的"},
    {"id": "2001", "title": "活动", "type": 2, "outurl": "https://example.org/a"},
    "not an element",
    {"more": "查看更多新闻", "ca": "Search/MoreNews"},
    {"header": "支部", "more": "查看更多支部", "ca": "Search/MoreBranches"},
    {"id": "42", "title": "第一党支部", "type": "3"}
  ])");
  const std::vector<Model> models = Model::modelsInheritingTitles(data);
  ASSERT_EQ(models.size(), 7u);
  EXPECT_EQ(models[0].nextNavigationTitle, "");  // nothing above the first element to inherit
  EXPECT_EQ(models[1].headerTitle, "新闻");
  EXPECT_EQ(models[1].nextNavigationTitle, "新闻");
  EXPECT_EQ(models[2].sID, "1001");
  EXPECT_EQ(models[2].type, 1);
  EXPECT_EQ(models[2].date, "2026-01-02");
  EXPECT_EQ(models[2].keyword, "");  // never taken from the answer
  EXPECT_EQ(models[2].headerTitle, "");
  EXPECT_EQ(models[2].nextNavigationTitle, "新闻");
  EXPECT_EQ(models[3].type, 2);
  EXPECT_EQ(models[3].url, "https://example.org/a");
  EXPECT_EQ(models[4].footerTitle, "查看更多新闻");
  EXPECT_EQ(models[4].ca, "Search/MoreNews");
  EXPECT_EQ(models[4].nextNavigationTitle, "新闻");
  EXPECT_EQ(models[5].headerTitle, "支部");
  EXPECT_EQ(models[5].footerTitle, "查看更多支部");
  EXPECT_EQ(models[6].type, 3);
  EXPECT_EQ(models[6].nextNavigationTitle, "支部");

  Model copy = models[2];
  EXPECT_EQ(copy, models[2]);
  copy.keyword = "学习";
  EXPECT_FALSE(copy == models[2]);  // the keyword is part of the value
}

TEST(KeywordHighlightLabel, MarksCJKCharactersOneByOneAndTheRestAsAWhole) {
  struct Case {
    const char* title;
    const char* keyword;
    std::vector<std::string> marked;
  };
  const Case cases[] = {
      // Each CJK character wherever it stands, also apart from its neighbour in the keyword.
      {"学校里的习题与学习", "学习", {"学", "习", "学习"}},
      // The Latin rest as a whole, regardless of case, spaces removed.
      {"Party 学习 party", "学 par ty", {"Party", "学", "party"}},
      // A text with the rest split by a space is not marked there.
      {"par ty 学", "学party", {"学"}},
      {"学习新闻", "   ", {}},
      // U+4E00 is left to the rest, searched as one string with the other characters.
      {"一二三一", "一", {"一", "一"}},
      {"一二", "一x", {}},
      {"Ａbc abcABC", "ABC", {"abcABC"}},
      {"", "学习", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " / " + c.keyword);
    VQKeywordHighlightLabel label;
    label.setFont(VQFont::describeFont());
    label.setText(c.title);
    label.setKeyWord(c.keyword);
    EXPECT_EQ(label.text(), c.title);
    EXPECT_EQ(label.keyWord(), c.keyword);
    EXPECT_EQ(markedParts(label), c.marked);
  }
}

TEST(KeywordHighlightLabel, IsChineseKeepsOnlyTheMarkedIdeographRange) {
  EXPECT_EQ(VQKeywordHighlightLabel::IsChinese("a学一习学\u9FFF\u9FFE b"),
            (std::vector<std::string>{"学", "习", "学", "\u9FFE"}));
  EXPECT_TRUE(VQKeywordHighlightLabel::IsChinese("abc 一").empty());
}

TEST(InformationSearchCell, HeightFollowsTitleAndDateWithAMinimumTitle) {
  const double width = ui::Screen::main().bounds().width() - 30;
  // A title of CJK characters is one point of the font per character in the text model.
  const int perLine = static_cast<int>(width / 15);
  std::string threeLines;
  for (int i = 0; i < perLine * 2 + 1; ++i) threeLines += "学";

  struct Case {
    std::string title;
    std::string date;
    double height;
  };
  const Case cases[] = {
      {"", "", 70},                   // 36 + 12 + 10 + 0 + 12
      {"短标题", "", 70},
      {"短标题", "2026-01-05", 85},   // a 12-point date line is 15 high
      {threeLines, "2026-01-05", 106},  // three 18.75-point lines: 56.25 rounds up to 57
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + " / " + c.date);
    Model model;
    model.title = c.title;
    model.date = c.date;
    EXPECT_DOUBLE_EQ(VQInformationSearchCellTableViewCell::cellHeightWithModel(model), c.height);
  }
}

TEST(InformationSearchCell, ShowsTitleWithTheKeywordMarkedAndTheDate) {
  VQInformationSearchCellTableViewCell::registerNib();
  auto cell = std::dynamic_pointer_cast<VQInformationSearchCellTableViewCell>(
      ui::Nib::first<ui::View>(VQInformationSearchCellTableViewCell::kIdentifier));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->titleLabel->font(), VQFont::describeFont());
  EXPECT_EQ(cell->titleLabel->numberOfLines(), 0);
  EXPECT_EQ(cell->dateLabel->textColor(), VQColor::color999());
  Model model;
  model.title = "学习新闻";
  model.date = "2026-01-05";
  cell->configureCellWithModel(model, "新");
  EXPECT_EQ(cell->titleLabel->text(), "学习新闻");
  EXPECT_EQ(markedParts(*cell->titleLabel), std::vector<std::string>{"新"});
  EXPECT_EQ(cell->dateLabel->text(), "2026-01-05");
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/gfx/TextMetrics.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

// One row, 60 high, whose text is a label at (0, 10) of 320 × 40 in the cell's content: a link label
// with "看 www.a.cn 规则" ("规则" a marked link) or a rich-text label with "看 @张三" ("@张三" a
// highlight). The 16-point text starts at the label's left: "看" is 16 points wide.
class OneRow : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  std::shared_ptr<ui::View> label;
  int selections = 0;

  size_t numberOfRowsInSection(ui::TableView&, size_t) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    label->setFrame({0, 10, 320, 40});
    cell->contentView().addSubview(label);
    return cell;
  }
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 60; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
    ++selections;
    table.deselectRowAtIndexPath(ip, false);
  }
};

gfx::TextAttributes plain() {
  gfx::TextAttributes attributes;
  attributes.font = gfx::Font::systemFont(16);
  return attributes;
}

struct RowFixture {
  std::shared_ptr<ui::Window> window = ui::Window::make({0, 0, 320, 480});
  std::shared_ptr<ui::TableView> table = std::make_shared<ui::TableView>(gfx::Rect{0, 0, 320, 300}, ui::TableViewStyle::Plain);
  std::shared_ptr<OneRow> row = std::make_shared<OneRow>();
  testing::Driver driver;

  explicit RowFixture(std::shared_ptr<ui::View> label) {
    row->label = std::move(label);
    window->addSubview(table);
    window->makeKeyAndVisible();
    table->setDataSource(row);
    table->setDelegate(row);
    testing::Driver::layout();
  }
  // A tap on the label's text line at x (the line's middle is the label's middle, y 30).
  void tapText(double x) {
    driver.tapAt({x, 30});
    ASSERT_TRUE(testing::Driver::settle());
  }
};

// A finger beside the links (on plain text, or on the label past its text) reaches the row as a
// tap on the row; one on a link stays with the label and opens the link, and the row hears nothing.
TEST(LinkLabel, ATouchBesideTheLinksGoesOnToTheRow) {
  auto label = std::make_shared<ui::LinkLabel>();
  gfx::AttributedString text("看 www.a.cn ", plain());
  gfx::TextAttributes rule = plain();
  rule.link = "https://example.org/rule";
  text.append("规则", rule);
  label->setAttributedText(text);
  std::vector<std::string> opened;
  label->setLinkTapAction([&](ui::LinkLabel&, const std::string& target) { opened.push_back(target); });
  RowFixture f(label);
  const double ruleX = 16 + 4 + gfx::TextMetrics::width("www.a.cn", gfx::Font::systemFont(16)) + 4 + 8;

  struct Tap {
    double x;
    int selections;
    std::vector<std::string> opened;
  } taps[] = {
      {8, 1, {}},                      // "看", beside the address
      {300, 1, {}},                    // past the text
      {30, 0, {"www.a.cn"}},           // the web address
      {ruleX, 0, {"https://example.org/rule"}},
  };
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.x);
    f.row->selections = 0;
    opened.clear();
    f.tapText(t.x);
    EXPECT_EQ(f.row->selections, t.selections);
    EXPECT_EQ(opened, t.opened);
  }
}

// The rich-text label keeps touches on its highlights; beside them, a label without a text tap
// action lets the row have the touch, while one with it keeps the touch and reports it.
TEST(RichTextLabel, ATouchBesideTheHighlightsGoesOnToTheRowUnlessTheTextTapIsWanted) {
  for (const bool textTapWanted : {false, true}) {
    SCOPED_TRACE(textTapWanted ? "with a text tap action" : "without a text tap action");
    auto label = std::make_shared<ui::RichTextLabel>();
    ui::RichText text("看 @张三", plain());
    text.setHighlight({2, 3}, std::make_shared<ui::RichTextHighlight>());
    label->setFrame({0, 0, 320, 40});
    label->setAttributedText(text);
    int highlightTaps = 0, textTaps = 0;
    label->setHighlightTapAction([&](ui::View&, const ui::RichText&, gfx::TextRange, gfx::Rect) { ++highlightTaps; });
    if (textTapWanted) {
      label->setTextTapAction([&](ui::View&, const ui::RichText&, gfx::TextRange, gfx::Rect) { ++textTaps; });
    }
    RowFixture f(label);

    f.tapText(8);  // "看"
    EXPECT_EQ(f.row->selections, textTapWanted ? 0 : 1);
    EXPECT_EQ(textTaps, textTapWanted ? 1 : 0);

    f.tapText(16 + 4 + 10);  // "@张三"
    EXPECT_EQ(highlightTaps, 1);
    EXPECT_EQ(f.row->selections, textTapWanted ? 0 : 1);
  }
}

}  // namespace

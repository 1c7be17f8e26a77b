/*
 * Checks the expandable text cell inside a table shown in the key window. It covers the static
 * height for a text, the text and height reports made while typing, read-only rows, the narrower
 * layout beside an image, a cell off its table, and scrolling to an edited row. Form is both the
 * data source and the expandable delegate: it answers row heights from its heights vector and
 * overwrites that vector and the texts with whatever the cells report, logging each report.
 * FormFixture builds the table, seeds the heights from getCellHeight, wires the form in and lays
 * out, so the cells exist before a test taps or types. clearReports drops whatever was reported up
 * to that point.
 */
#include <gtest/gtest.h>

#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "widgets/VQExpandableTableViewDelegate.h"
#include "widgets/VQExpandableTextCell.h"
#include "tests/support/KeyWindow.h"

namespace {

// Repeats the wide character count times; at 16 points each, wide(22) fills one 365-point line.
std::string wide(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "字";
  return text;
}

// A form of text rows: it sizes its rows from the class operation and keeps the heights and texts
// the rows report, as the activity forms do.
class Form : public ui::TableViewDataSource, public VQExpandableTableViewDelegate {
 public:
  std::vector<std::string> texts;
  std::vector<double> heights;
  bool withImage = false;
  std::vector<std::pair<int, std::string>> textReports;
  std::vector<std::pair<int, double>> heightReports;
  std::vector<int> initReports;
  int heightQuestions = 0;

  explicit Form(std::vector<std::string> values) : texts(std::move(values)) {
    // withImage is still false here, so these are text-only heights; FormFixture recomputes them
    // after setting it.
    for (const auto& text : texts) heights.push_back(VQExpandableTextCell::getCellHeight(text, withImage));
  }

  size_t numberOfRowsInSection(ui::TableView&, size_t) override { return texts.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
    auto cell = VQExpandableTextCell::expandableTextCellWithId(table, "text");
    // A red 60 by 60 picture at scale 2 goes only into rows laid out with an image.
    if (withImage) cell->imageView().setImage(gfx::Image::filled(60, 60, gfx::Color::redColor(), 2));
    cell->textView().setPlaceholder("请输入");
    // On a cell already in its row, setText sends a text report, as
    // TinyHeightDifferencesAreNotReported shows.
    cell->setText(texts[ip.row]);
    return cell;
  }
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
    // Counted so that a relayout can be detected. A setText that reports no height raises this by
    // exactly one, and a relayout of the table would raise it further.
    ++heightQuestions;
    return heights[ip.row];
  }
  void updatedText(ui::TableView&, const std::string& text, const ui::IndexPath& ip) override {
    // Keeping the reported values means that later height answers and reloads give what the cell
    // measured.
    texts[ip.row] = text;
    textReports.emplace_back(int(ip.row), text);
  }
  void updatedHeight(ui::TableView&, double height, const ui::IndexPath& ip) override {
    heights[ip.row] = height;
    heightReports.emplace_back(int(ip.row), height);
  }
  // Logged by row when editing begins in a cell.
  void initTextAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override { initReports.push_back(int(ip.row)); }
};

struct FormFixture {
  std::shared_ptr<ui::TableView> table =
      std::make_shared<ui::TableView>(ui::Screen::main().bounds(), ui::TableViewStyle::Plain);
  std::shared_ptr<ui::Window> window = showInKeyWindow(table);
  std::shared_ptr<Form> form;
  testing::Driver driver;

  explicit FormFixture(std::vector<std::string> texts, bool withImage = false)
      : form(std::make_shared<Form>(std::move(texts))) {
    form->withImage = withImage;
    // Recomputed here because Form's constructor measured with withImage false.
    for (size_t i = 0; i < form->texts.size(); ++i) form->heights[i] = VQExpandableTextCell::getCellHeight(form->texts[i], withImage);
    table->setDataSource(form);
    table->setDelegate(form);
    table->reloadData();
    testing::Driver::layout();
  }
  std::shared_ptr<VQExpandableTextCell> cell(size_t row) const {
    // The cast gives null if the table returns no cell or a cell of another type.
    return std::dynamic_pointer_cast<VQExpandableTextCell>(table->cellForRowAtIndexPath({0, row}));
  }
  void clearReports() {
    form->textReports.clear();
    form->heightReports.clear();
    form->initReports.clear();
  }
};

}  // namespace

// The screen is 375 points wide: 22 wide characters of 16 points fit on a line of 365, 20 beside an
// image (325); a line is 20 points high.
TEST(VQExpandableTextCellTest, HeightForATextBeforeAnyCellExists) {
  const struct {
    std::string text;
    bool image;
    double height;
  } cases[] = {
      {"", false, 22},         {"", true, 22},          {"短", false, 42},       {wide(22), false, 42},
      {wide(23), false, 62},   {wide(20), true, 42},    {wide(21), true, 62},    {"a\nb\nc", false, 82},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VQExpandableTextCell::getCellHeight(c.text, c.image), c.height) << c.text << " " << c.image;
  }
}

TEST(VQExpandableTextCellTest, TypingReportsTextAndGrowsTheRowOncePerLine) {
  FormFixture f({"", "备注"});
  auto cell = f.cell(0);
  ASSERT_NE(cell, nullptr);
  // The text view sits inside 5-point insets: 22 minus 10 leaves a height of 12.
  EXPECT_EQ(cell->textView().frame(), (gfx::Rect{5, 5, 365, 12}));  // a 22-point row
  f.clearReports();

  ASSERT_TRUE(f.driver.tap(std::static_pointer_cast<ui::View>(cell->textView().shared_from_this())));
  EXPECT_TRUE(f.driver.hasFocus());
  EXPECT_EQ(f.form->initReports, (std::vector<int>{0}));

  // The row was sized by the class operation (22); the text view's own measure of one line is
  // 20 + 12 of insets + 10, so the first key reports a new height.
  f.driver.typeText("字");
  EXPECT_EQ(f.form->textReports.back(), (std::pair<int, std::string>{0, "字"}));
  EXPECT_EQ(f.form->heightReports, (std::vector<std::pair<int, double>>{{0, 42}}));
  // The table relays out, so row 0 grows to 42 and row 1 starts right below it.
  EXPECT_EQ(f.table->rectForRowAtIndexPath({0, 0}).height(), 42);
  EXPECT_EQ(f.table->rectForRowAtIndexPath({0, 1}).y(), 42);

  f.driver.typeText(wide(21));  // still one line
  // Twenty-two characters still fit on one line, so no height is reported. Every key reports the
  // text, which gives 1 + 21 = 22 reports.
  EXPECT_EQ(f.form->heightReports.size(), 1u);
  EXPECT_EQ(f.form->textReports.size(), 22u);
  f.driver.typeText("字");  // the 23rd wraps
  EXPECT_EQ(f.form->heightReports.back(), (std::pair<int, double>{0, 62}));
  EXPECT_EQ(f.form->heightReports.size(), 2u);
  // The form, the cell and the table agree, and the same cell object stays in row 0 through the
  // relayout.
  EXPECT_EQ(f.form->texts[0], wide(23));
  EXPECT_EQ(cell->text(), wide(23));
  EXPECT_TRUE(f.driver.hasFocus());  // the relayout keeps the editing
  EXPECT_EQ(f.cell(0), cell);

  f.driver.deleteBackward();  // back to one line: shrinks
  // Deleting one of the 23 characters leaves 22, which is one line again, so 42 is reported.
  EXPECT_EQ(f.form->heightReports.back(), (std::pair<int, double>{0, 42}));
}

TEST(VQExpandableTextCellTest, TinyHeightDifferencesAreNotReported) {
  FormFixture f({"字"});
  auto cell = f.cell(0);
  // Answers 0.01 above and 0.005 below the measured 42 bring no height report. The 42.02 answer
  // below does bring one and is corrected to 42.
  for (double answered : {42.01, 41.995}) {
    f.form->heights[0] = answered;
    f.clearReports();
    const int questions = f.form->heightQuestions;
    cell->setText("字字");
    EXPECT_EQ(f.form->textReports.size(), 1u);
    EXPECT_TRUE(f.form->heightReports.empty()) << answered;
    EXPECT_EQ(f.form->heightQuestions, questions + 1) << "no relayout of the table";
  }
  f.form->heights[0] = 42.02;
  cell->setText("字");
  EXPECT_EQ(f.form->heightReports, (std::vector<std::pair<int, double>>{{0, 42}}));
}

TEST(VQExpandableTextCellTest, AnotherDelegateOnlySeesTheTextShown) {
  auto table = std::make_shared<ui::TableView>(gfx::Rect{0, 0, 375, 600}, ui::TableViewStyle::Plain);
  // A plain delegate without the expandable callbacks; the cell still shows and keeps the text set
  // on it.
  auto plainDelegate = std::make_shared<ui::TableViewDelegate>();
  table->setDelegate(plainDelegate);
  auto cell = VQExpandableTextCell::expandableTextCellWithId(*table, "text");
  EXPECT_EQ(cell->expandableTableView(), table);
  EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
  EXPECT_EQ(cell->reuseIdentifier(), "text");
  cell->setText("新的");
  EXPECT_EQ(cell->textView().text(), "新的");
  EXPECT_EQ(cell->text(), "新的");
}

TEST(VQExpandableTextCellTest, ReadOnlyRowsNeverTakeTheKeyboard) {
  FormFixture f({"只读"});
  auto cell = f.cell(0);
  // With the keyboard off, a tap neither focuses the text view nor reports the start of editing.
  cell->setShowKeyboard(false);
  f.driver.tap(std::static_pointer_cast<ui::View>(cell->textView().shared_from_this()));
  EXPECT_FALSE(f.driver.hasFocus());
  EXPECT_TRUE(f.form->initReports.empty());
  cell->setShowKeyboard(true);
  f.driver.tap(std::static_pointer_cast<ui::View>(cell->textView().shared_from_this()));
  EXPECT_TRUE(f.driver.hasFocus());
}

TEST(VQExpandableTextCellTest, BesideAnImageTheTextStartsFurtherRightAndMeasuresNarrower) {
  FormFixture f({wide(21)}, true);
  auto cell = f.cell(0);
  // Twenty-one wide characters beside the image need two lines of 20, giving 62.
  EXPECT_EQ(f.form->heights[0], 62);
  // Beside the image the text view starts at x 45 and is 325 wide, against 5 and 365 without one.
  EXPECT_EQ(cell->textView().frame().x(), 45);
  EXPECT_EQ(cell->textView().frame().width(), 325);
  // The cell's own measure: two lines of 20, plus 12 of insets, plus 10, which gives 62 and
  // matches getCellHeight.
  EXPECT_EQ(cell->cellHeight(), 40 + 12 + 10);
  f.clearReports();
  cell->setText(wide(20));
  // Twenty characters fit on one line beside the image, so the row shrinks to 42.
  EXPECT_EQ(f.form->heightReports, (std::vector<std::pair<int, double>>{{0, 42}}));
}

// A cell that is not on its table (made but not yet shown, or taken off) has no row: what it is
// given shows and is kept, and no report lands on a row the text does not belong to.
TEST(VQExpandableTextCellTest, ACellOffItsTableReportsNothing) {
  FormFixture f({"第一行", "第二行"});
  f.clearReports();
  // Made directly rather than by the table, so it has no row even once it is given the table.
  auto loose = std::make_shared<VQExpandableTextCell>(ui::TableViewCellStyle::Default, "text");
  loose->setExpandableTableView(f.table);
  loose->setText("别处的字");
  EXPECT_EQ(loose->text(), "别处的字");
  EXPECT_EQ(loose->textView().text(), "别处的字");
  EXPECT_TRUE(f.form->textReports.empty());
  EXPECT_TRUE(f.form->heightReports.empty());
  EXPECT_EQ(f.form->texts, (std::vector<std::string>{"第一行", "第二行"}));
}

TEST(VQExpandableTextCellTest, EditingScrollsTheRowToTheTop) {
  std::vector<std::string> texts(30, "行");
  FormFixture f(texts);
  // Scrolling first leaves row 5 away from the top, so reaching the top requires the scroll that
  // editing makes.
  f.driver.scrollBy(*f.table, 100);
  auto cell = f.cell(5);
  ASSERT_NE(cell, nullptr);
  f.driver.tap(std::static_pointer_cast<ui::View>(cell->textView().shared_from_this()));
  EXPECT_EQ(f.form->initReports, (std::vector<int>{5}));
  // With 42-point rows, row 5 starts at 5 × 42 = 210, so the offset moves from 100 to 210.
  EXPECT_EQ(f.table->contentOffset().y, f.table->rectForRowAtIndexPath({0, 5}).y());
}

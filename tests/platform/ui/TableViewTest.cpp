#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/DrawnPixels.h"

namespace {

// Rows "s.r" with heights 30 + 10 × (row % 3); section 1 has a title.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  std::vector<size_t> counts{10, 5};
  std::vector<ui::IndexPath> selected;
  int cellsMade = 0;
  int heightQuestions = 0;

  size_t numberOfSectionsInTableView(ui::TableView&) override { return counts.size(); }
  size_t numberOfRowsInSection(ui::TableView&, size_t section) override { return counts[section]; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) {
      ++cellsMade;
      cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    }
    cell->textLabel().setText(std::to_string(ip.section) + "." + std::to_string(ip.row));
    return cell;
  }
  std::optional<std::string> titleForHeaderInSection(ui::TableView&, size_t section) override {
    if (section == 1) return "Second";
    return {};
  }
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
    ++heightQuestions;
    return 30 + 10 * double(ip.row % 3);
  }
  void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override { selected.push_back(ip); }
};

struct TableFixture {
  std::shared_ptr<ui::Window> window = ui::Window::make({0, 0, 320, 480});
  std::shared_ptr<ui::TableView> table = std::make_shared<ui::TableView>(gfx::Rect{0, 0, 320, 200}, ui::TableViewStyle::Plain);
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
  testing::Driver driver;
  TableFixture() {
    window->addSubview(table);
    window->makeKeyAndVisible();
    table->setDataSource(rows);
    table->setDelegate(rows);
    testing::Driver::layout();
  }
  std::vector<std::string> visibleTexts() const {
    std::vector<std::string> texts;
    for (const auto& ip : table->indexPathsForVisibleRows()) {
      texts.push_back(table->cellForRowAtIndexPath(ip)->textLabel().text());
    }
    return texts;
  }
};

TEST(TableView, RealisesOnlyTheRowsInTheVisibleRectAtTheirHeights) {
  TableFixture f;
  // Heights 30, 40, 50, 30, 40, 50 ...: rows 0-5 start at 0, 30, 70, 120, 150, 190.
  EXPECT_EQ(f.visibleTexts(), (std::vector<std::string>{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"}));
  EXPECT_EQ(f.table->cellForRowAtIndexPath({0, 2})->frame(), (gfx::Rect{0, 70, 320, 50}));
  // 10 rows of section 0 (390) + header 22 + 5 rows (30+40+50+30+40).
  EXPECT_DOUBLE_EQ(f.table->contentSize().height, 390 + 22 + 190);
  EXPECT_TRUE(f.driver.hasText("0.5"));
  EXPECT_FALSE(f.driver.hasText("0.6"));

  // Scrolling recycles the rows that left and realises the new ones, reusing cells.
  const int made = f.rows->cellsMade;
  f.table->setContentOffset({0, 400});
  EXPECT_EQ(f.visibleTexts(), (std::vector<std::string>{"1.0", "1.1", "1.2", "1.3", "1.4"}));
  EXPECT_EQ(f.rows->cellsMade, made);
  EXPECT_TRUE(f.driver.hasText("Second"));  // the section header is shown too
}

TEST(TableView, TapOnACellSelectsItsRowOnce) {
  TableFixture f;
  EXPECT_TRUE(f.driver.tap("0.3"));
  ASSERT_EQ(f.rows->selected.size(), 1u);
  EXPECT_EQ(f.rows->selected[0], (ui::IndexPath{0, 3}));
  EXPECT_EQ(f.table->indexPathForSelectedRow(), (ui::IndexPath{0, 3}));
  EXPECT_TRUE(f.table->cellForRowAtIndexPath({0, 3})->isSelected());

  f.driver.tap("0.1");
  EXPECT_EQ(f.table->indexPathsForSelectedRows(), std::vector<ui::IndexPath>{(ui::IndexPath{0, 1})});
  EXPECT_FALSE(f.table->cellForRowAtIndexPath({0, 3})->isSelected());

  f.table->setAllowsSelection(false);
  f.driver.tap("0.2");
  EXPECT_EQ(f.rows->selected.size(), 2u);
}

TEST(TableView, UpdatesAskHeightsAgainAndKeepTheSelectionOnItsRow) {
  TableFixture f;
  f.table->selectRowAtIndexPath(ui::IndexPath{0, 2}, false, ui::TableViewScrollPosition::None);
  EXPECT_TRUE(f.rows->selected.empty());  // selecting in code tells nobody

  const int asked = f.rows->heightQuestions;
  f.table->beginUpdates();
  f.table->endUpdates();
  EXPECT_GT(f.rows->heightQuestions, asked);

  f.rows->counts[0] = 12;
  f.table->insertRowsAtIndexPaths({{0, 0}, {0, 1}}, ui::TableViewRowAnimation::Automatic);
  EXPECT_EQ(f.table->numberOfRowsInSection(0), 12u);
  EXPECT_EQ(f.table->indexPathForSelectedRow(), (ui::IndexPath{0, 4}));
  f.rows->counts[0] = 11;
  f.table->deleteRowsAtIndexPaths({{0, 4}}, ui::TableViewRowAnimation::Automatic);
  EXPECT_FALSE(f.table->indexPathForSelectedRow().has_value());
}

TEST(TableView, ScrollToRowPlacesItAndDequeueNeedsARegistration) {
  TableFixture f;
  f.table->scrollToRowAtIndexPath({0, 9}, ui::TableViewScrollPosition::Top, false);
  EXPECT_DOUBLE_EQ(f.table->contentOffset().y, f.table->rectForRowAtIndexPath({0, 9}).y());
  f.table->scrollToRowAtIndexPath({1, 4}, ui::TableViewScrollPosition::Bottom, false);
  EXPECT_DOUBLE_EQ(f.table->contentOffset().y, f.table->contentSize().height - 200);  // clamped to the end

  EXPECT_THROW(f.table->dequeueReusableCell("unknown", {0, 0}), std::invalid_argument);
  f.table->registerCellClass<ui::TableViewCell>("plain");
  auto cell = f.table->dequeueReusableCell("plain", {0, 0});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->reuseIdentifier(), "plain");
}

TEST(TableView, HeaderAndFooterViewsFrameTheRows) {
  TableFixture f;
  auto header = std::make_shared<ui::View>(gfx::Rect{0, 0, 1, 60});
  f.table->setTableHeaderView(header);
  testing::Driver::layout();
  EXPECT_EQ(header->frame(), (gfx::Rect{0, 0, 320, 60}));
  EXPECT_EQ(f.table->cellForRowAtIndexPath({0, 0})->frame().y(), 60);
}

}  // namespace

namespace {

// A finger that moves scrolls the table and selects nothing; the rows below come into view.
TEST(TableView, ASwipeScrollsInsteadOfSelecting) {
  TableFixture f;
  f.driver.swipe({160, 180}, {160, 40}, 7, 0.7);
  EXPECT_TRUE(f.rows->selected.empty());
  EXPECT_GE(f.table->contentOffset().y, 140);
  testing::Driver::advance(ui::ScrollView::kDecelerationDuration);
  EXPECT_FALSE(f.table->isDecelerating());
  EXPECT_TRUE(f.driver.hasText("0.6"));
  EXPECT_FALSE(f.driver.hasText("0.0"));
}

}  // namespace

namespace {

// Sections of rows with the given heights (zero-height rows and empty sections included); every
// section but the first has a titled header, the odd ones a titled footer.
class UnevenRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  std::vector<std::vector<double>> heights;

  size_t numberOfSectionsInTableView(ui::TableView&) override { return heights.size(); }
  size_t numberOfRowsInSection(ui::TableView&, size_t section) override { return heights[section].size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath&) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    return cell ? cell : std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
  }
  std::optional<std::string> titleForHeaderInSection(ui::TableView&, size_t section) override {
    if (section == 0) return {};
    return "Header " + std::to_string(section);
  }
  std::optional<std::string> titleForFooterInSection(ui::TableView&, size_t section) override {
    if (section % 2 == 0) return {};
    return "Footer " + std::to_string(section);
  }
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
    return heights[ip.section][ip.row];
  }
};

bool overlaps(const gfx::Rect& r, double minY, double maxY) { return r.height() > 0 && r.y() < maxY && r.maxY() > minY; }

// Where a header shows with the visible rectangle starting at `top`: a plain table pins it there
// while its section runs under it.
gfx::Rect shownHeaderRect(ui::TableView& table, size_t section, double top) {
  gfx::Rect header = table.rectForHeaderInSection(section);
  if (table.style() == ui::TableViewStyle::Plain) {
    const double sectionEnd = table.rectForSection(section).maxY();
    header.origin.y = std::max(header.y(), std::min(top, sectionEnd - header.height()));
  }
  return header;
}

// Whatever the offset, exactly the rows, headers and footers that overlap the visible rectangle are
// on screen, however uneven the rows, including those that touch its edges and those of no height.
TEST(TableView, RealisesExactlyWhatOverlapsTheVisibleRectAtEveryOffset) {
  // Row heights per section, and a scroll step that lands on every edge (headers and footers are 22).
  struct Case {
    std::vector<std::vector<double>> heights;
    double step;
  };
  const std::vector<Case> tables = {
      {{{40, 0, 0, 40, 20, 0}, {}, {10, 10, 0, 30}, {0}, {50, 50, 50, 50, 50, 50}, {7.5, 12.5, 0, 25}}, 0.5},
      {{std::vector<double>(300, 44)}, 11},
      {{{0, 0, 0}, {}, {}, {100, 0, 100}}, 0.5},
  };
  for (size_t t = 0; t < 2 * tables.size(); ++t) {
    const auto style = t < tables.size() ? ui::TableViewStyle::Plain : ui::TableViewStyle::Grouped;
    auto window = ui::Window::make({0, 0, 320, 480});
    auto table = std::make_shared<ui::TableView>(gfx::Rect{0, 0, 320, 90}, style);
    auto rows = std::make_shared<UnevenRows>();
    rows->heights = tables[t % tables.size()].heights;
    window->addSubview(table);
    window->makeKeyAndVisible();
    table->setDataSource(rows);
    table->setDelegate(rows);
    testing::Driver::layout();

    const double end = table->contentSize().height;
    for (double y = -20; y <= end + 5; y += tables[t % tables.size()].step) {
      SCOPED_TRACE("table " + std::to_string(t) + " offset " + std::to_string(y));
      table->setContentOffset({0, y});
      const double minY = y, maxY = y + 90;
      std::vector<ui::IndexPath> expected;
      for (size_t s = 0; s < rows->heights.size(); ++s) {
        for (size_t r = 0; r < rows->heights[s].size(); ++r) {
          if (overlaps(table->rectForRowAtIndexPath({s, r}), minY, maxY)) expected.push_back({s, r});
        }
        const gfx::Rect header = shownHeaderRect(*table, s, minY);
        EXPECT_EQ(table->headerViewForSection(s) != nullptr, s > 0 && overlaps(header, minY, maxY)) << "header " << s;
        if (auto view = table->headerViewForSection(s)) {
          EXPECT_EQ(view->frame(), header) << "header " << s;
        }
        EXPECT_EQ(table->footerViewForSection(s) != nullptr,
                  s % 2 == 1 && overlaps(table->rectForFooterInSection(s), minY, maxY))
            << "footer " << s;
      }
      ASSERT_EQ(table->indexPathsForVisibleRows(), expected);
      for (const auto& ip : expected) {
        EXPECT_EQ(table->cellForRowAtIndexPath(ip)->frame(), table->rectForRowAtIndexPath(ip));
      }
    }
  }
}

}  // namespace

namespace {

// Sections of five white 40-point rows under a 30-point header of the section's own colour.
class ColouredSections : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr double kHeader = 30, kRow = 40;
  std::vector<gfx::Color> colours{gfx::Color::redColor(), gfx::Color::greenColor(), gfx::Color::blueColor()};

  size_t numberOfSectionsInTableView(ui::TableView&) override { return colours.size(); }
  size_t numberOfRowsInSection(ui::TableView&, size_t) override { return 5; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath&) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    cell->setBackgroundColor(gfx::Color::whiteColor());
    return cell;
  }
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRow; }
  std::optional<double> heightForHeaderInSection(ui::TableView&, size_t) override { return kHeader; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView&, size_t section) override {
    auto header = std::make_shared<ui::View>();
    header->setBackgroundColor(colours[section]);
    return header;
  }
};

// The rows of a plain table scroll under the header of their section, which stays at the top of
// the visible rectangle (below the top inset) until the next section's header pushes it up; a
// negative top inset takes it away above the top; a grouped table scrolls its headers away.
TEST(TableView, APlainTableDrawsTheCurrentSectionHeaderPinnedAtTheTop) {
  const gfx::Pixel white{255, 255, 255, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
  struct Case {
    const char* what;
    ui::TableViewStyle style;
    double insetTop, offset;
    std::vector<std::pair<int, gfx::Pixel>> expected;  // a point's y in the picture, its colour
  };
  // Section 0: header 0...30, rows 30...230; section 1: header 230...260.
  const std::vector<Case> cases = {
      {"pinned at the top", ui::TableViewStyle::Plain, 0, 100, {{5, red}, {25, red}, {45, white}}},
      {"pushed up by the next header", ui::TableViewStyle::Plain, 0, 215, {{5, red}, {20, green}, {40, green}}},
      {"the next header pinned in turn", ui::TableViewStyle::Plain, 0, 300, {{5, green}, {25, green}, {35, white}}},
      {"below a top inset", ui::TableViewStyle::Plain, 64, 100, {{40, white}, {70, red}, {90, red}, {100, white}}},
      {"gone above a negative inset", ui::TableViewStyle::Plain, -50, 100, {{5, white}, {25, white}}},
      {"grouped headers scroll away", ui::TableViewStyle::Grouped, 0, 100, {{5, white}, {25, white}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = ui::Window::make({0, 0, 320, 480});
    auto table = std::make_shared<ui::TableView>(gfx::Rect{0, 0, 320, 200}, c.style);
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    auto sections = std::make_shared<ColouredSections>();
    window->addSubview(table);
    window->makeKeyAndVisible();
    table->setDataSource(sections);
    table->setDelegate(sections);
    table->setContentInset({c.insetTop, 0, 0, 0});
    testing::Driver::layout();
    table->setContentOffset({0, c.offset});
    auto picture = ui::Renderer::render(*table, 1);
    for (const auto& [y, colour] : c.expected) EXPECT_EQ(picture->pixelAt(160, y), colour) << "y " << y;
    // A tap on the pinned header reaches the header, not the row scrolled beneath it.
    if (c.style == ui::TableViewStyle::Plain && c.insetTop == 0 && c.offset == 100) {
      auto hit = table->hitTest({160, 115});  // in the table's bounds: 15 points below its top
      EXPECT_EQ(hit, table->headerViewForSection(0));
    }
  }
}

// Section titles the data source gives: one section of one row between a 50-point header and a
// 50-point footer.
class TitledSection : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr double kBand = 50, kRow = 40;
  size_t numberOfSectionsInTableView(ui::TableView&) override { return 1; }
  size_t numberOfRowsInSection(ui::TableView&, size_t) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    cell->setBackgroundColor(gfx::Color::whiteColor());
    return cell;
  }
  std::optional<std::string> titleForHeaderInSection(ui::TableView&, size_t) override { return "基本信息"; }
  std::optional<std::string> titleForFooterInSection(ui::TableView&, size_t) override { return "说明文字"; }
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRow; }
  std::optional<double> heightForHeaderInSection(ui::TableView&, size_t) override { return kBand; }
  std::optional<double> heightForFooterInSection(ui::TableView&, size_t) override { return kBand; }
};

// A grouped table sets a header's title at the bottom of its band, just above the rows, and a
// footer's at the top of its band, just below them; a plain table centres both.
TEST(TableView, SectionTitlesStandByTheirRowsInTheGroupedStyleAndCentredInThePlain) {
  struct Case {
    ui::TableViewStyle style;
    double headerInkFrom, headerInkTo;  // where the header title's ink may lie, from the band's top
    double footerInkFrom, footerInkTo;
  } cases[] = {
      {ui::TableViewStyle::Grouped, 25, 46, 4, 25},
      {ui::TableViewStyle::Plain, 14, 36, 14, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.style));
    auto window = ui::Window::make({0, 0, 320, 480});
    auto table = std::make_shared<ui::TableView>(gfx::Rect{0, 0, 320, 200}, c.style);
    table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    auto section = std::make_shared<TitledSection>();
    window->addSubview(table);
    window->makeKeyAndVisible();
    table->setDataSource(section);
    table->setDelegate(section);
    testing::Driver::layout();
    const auto picture = drawn::picture(*table);
    const double footerTop = TitledSection::kBand + TitledSection::kRow;
    for (const auto& [band, from, to] : {std::tuple{0.0, c.headerInkFrom, c.headerInkTo},
                                         std::tuple{footerTop, c.footerInkFrom, c.footerInkTo}}) {
      const size_t ink = drawn::count(*picture, {0, band, 320, TitledSection::kBand}, drawn::dark);
      EXPECT_GT(ink, 100u) << "the title at " << band;
      EXPECT_EQ(drawn::count(*picture, {0, band + from, 320, to - from}, drawn::dark), ink) << "the title at " << band;
    }
  }
}

// Right after reloadData the visible cells are the reloaded rows (laid out at once when asked
// for), and each row gets back the cell it had, so a cell goes on showing what it showed.
TEST(TableView, VisibleCellsAfterAReloadAreTheNewRowsInTheCellsTheyHad) {
  TableFixture f;
  std::map<ui::IndexPath, ui::TableViewCell*> before;
  for (const auto& ip : f.table->indexPathsForVisibleRows()) before[ip] = f.table->cellForRowAtIndexPath(ip).get();
  ASSERT_EQ(before.size(), 6u);

  f.rows->counts = {3, 5};
  f.table->reloadData();
  const auto cells = f.table->visibleCells();
  ASSERT_EQ(cells.size(), 5u);  // rows 0.0-0.2 (120) and the header and rows 1.0-1.1 (22 + 70)
  EXPECT_EQ(f.visibleTexts(), (std::vector<std::string>{"0.0", "0.1", "0.2", "1.0", "1.1"}));
  for (const auto& ip : f.table->indexPathsForVisibleRows()) {
    if (before.count(ip)) {
      EXPECT_EQ(f.table->cellForRowAtIndexPath(ip).get(), before[ip]) << ip.section << "." << ip.row;
    }
  }
  EXPECT_NE(f.table->headerViewForSection(1), nullptr);
}

// UnevenRows that note every row whose height the table asked.
class AskedUnevenRows : public UnevenRows {
 public:
  std::set<ui::IndexPath> asked;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
    asked.insert(ip);
    return UnevenRows::heightForRowAtIndexPath(table, ip);
  }
};

// With an estimated row height a table asks a row's height only once the row comes into view, yet
// at every offset it shows what a table that asked every height up front shows: the same rows,
// headers and footers in the same places. Once its end was shown it is as tall as that table.
TEST(TableView, WithAnEstimatedRowHeightRowsAreMeasuredAsTheyShowAndStandWhereTheirHeightsPutThem) {
  std::vector<std::vector<double>> heights(3);
  for (size_t s = 0; s < heights.size(); ++s) {
    for (size_t r = 0; r < 60; ++r) heights[s].push_back(double((r * 37 + s * 11) % 90));  // 0 to 89
  }
  for (const auto style : {ui::TableViewStyle::Plain, ui::TableViewStyle::Grouped}) {
    auto window = ui::Window::make({0, 0, 640, 480});
    auto reference = std::make_shared<ui::TableView>(gfx::Rect{0, 0, 320, 90}, style);
    auto table = std::make_shared<ui::TableView>(gfx::Rect{320, 0, 320, 90}, style);
    auto all = std::make_shared<UnevenRows>();
    auto shown = std::make_shared<AskedUnevenRows>();
    all->heights = shown->heights = heights;
    table->setEstimatedRowHeight(44);
    for (const auto& [view, rows] : {std::pair{reference, std::static_pointer_cast<UnevenRows>(all)},
                                     std::pair{table, std::static_pointer_cast<UnevenRows>(shown)}}) {
      window->addSubview(view);
      view->setDataSource(rows);
      view->setDelegate(rows);
    }
    window->makeKeyAndVisible();
    testing::Driver::layout();

    const double end = reference->contentSize().height;
    for (double y = 0; y <= end - 90; y += 7.5) {
      SCOPED_TRACE(std::string(style == ui::TableViewStyle::Plain ? "plain" : "grouped") + " offset " + std::to_string(y));
      reference->setContentOffset({0, y});
      table->setContentOffset({0, y});
      ASSERT_EQ(table->indexPathsForVisibleRows(), reference->indexPathsForVisibleRows());
      for (const auto& ip : reference->indexPathsForVisibleRows()) {
        EXPECT_EQ(table->cellForRowAtIndexPath(ip)->frame(), reference->cellForRowAtIndexPath(ip)->frame());
      }
      for (size_t s = 0; s < heights.size(); ++s) {
        const auto header = reference->headerViewForSection(s), footer = reference->footerViewForSection(s);
        ASSERT_EQ(table->headerViewForSection(s) != nullptr, header != nullptr) << "header " << s;
        if (header) {
          EXPECT_EQ(table->headerViewForSection(s)->frame(), header->frame()) << "header " << s;
        }
        ASSERT_EQ(table->footerViewForSection(s) != nullptr, footer != nullptr) << "footer " << s;
        if (footer) {
          EXPECT_EQ(table->footerViewForSection(s)->frame(), footer->frame()) << "footer " << s;
        }
      }
      // Asked: the rows that start above the bottom of what was shown, and no others.
      size_t above = 0;
      for (size_t s = 0; s < heights.size(); ++s) {
        for (size_t r = 0; r < heights[s].size(); ++r) above += reference->rectForRowAtIndexPath({s, r}).y() < y + 90;
      }
      ASSERT_EQ(shown->asked.size(), above);
    }
    EXPECT_EQ(table->contentSize(), reference->contentSize());
  }
}

}  // namespace

/*
 * Provides RowsSource, a data source with a settable row count, and RefreshListFixture. The
 * fixture's members start in declaration order: the table is built before it is shown in the key
 * window, and the source comes after that. The constructor sets the row count, wires the source
 * and installs a header and footer whose blocks only count their runs. It then reloads and lays
 * out, so each test begins from a drawn list.
 */
#pragma once
// A paged list on the key window: a table of 44-point rows, 375 × 667, with the refresh header and
// the load-more footer installed, counting how often each one's block runs.
#include <memory>
#include <string>

#include "platform/base/RunLoop.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"
#include "tests/support/KeyWindow.h"

class RowsSource : public ui::TableViewDataSource {
 public:
  size_t rows = 0;
  size_t numberOfRowsInSection(ui::TableView&, size_t) override { return rows; }
  // A cell is reused under the identifier "row" when one is free, otherwise made, and then
  // labelled with its row index.
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    cell->textLabel().setText("第" + std::to_string(ip.row) + "行");
    return cell;
  }
};

struct RefreshListFixture {
  std::shared_ptr<ui::TableView> table =
      std::make_shared<ui::TableView>(ui::Screen::main().bounds(), ui::TableViewStyle::Plain);
  std::shared_ptr<ui::Window> window = showInKeyWindow(table);
  std::shared_ptr<RowsSource> source = std::make_shared<RowsSource>();
  std::shared_ptr<VQRefreshHeaderView> header;
  std::shared_ptr<VQRefreshFooterView> footer;
  // These counts let a test see whether a gesture fired the header's or footer's block, with no
  // real loading behind it.
  int headerRuns = 0;
  int footerRuns = 0;
  testing::Driver driver;

  explicit RefreshListFixture(size_t rows) {
    source->rows = rows;
    table->setDataSource(source);
    header = VQRefreshHeaderView::headerWithRefreshingBlock([this] { ++headerRuns; });
    footer = VQRefreshFooterView::footerWithRefreshingBlock([this] { ++footerRuns; });
    ui::RefreshHeader::install(*table, header);
    ui::RefreshFooter::install(*table, footer);
    table->reloadData();
    testing::Driver::layout();
  }

  std::string headerText() const { return header->label.lock()->text(); }
  std::string footerText() const { return footer->stateLabel().text(); }
  // Scrolls the list by whole points, without a flick.
  void scrollBy(double points) { driver.scrollBy(*table, points); }
};

// One page of a list on the main thread: the table reloaded with N rows, laid out, then scrolled to
// the end in steps of 100 points (the frames of a fast fling), every row becoming a cell once.
// Beside it, the floor: the data source alone asked for every row's height and cell, the work a
// table cannot avoid when every row is shown once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kStep = 100;

// A news-list-like source: a title per row, heights varying as text heights do.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  explicit Rows(size_t count) : count_(count) {}
  size_t numberOfRowsInSection(ui::TableView&, size_t) override { return count_; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    configure(*cell, ip);
    return cell;
  }
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
    return height(ip);
  }
  static double height(const ui::IndexPath& ip) { return 60 + 20 * double(ip.row % 3); }
  static void configure(ui::TableViewCell& cell, const ui::IndexPath& ip) {
    cell.textLabel().setText("第" + std::to_string(ip.row + 1) + "期专题报道");
  }

 private:
  size_t count_;
};

void BM_TablePageReloadLayoutScroll(benchmark::State& state) {
  const size_t count = size_t(state.range(0));
  auto window = ui::Window::make({0, 0, 375, 667});
  auto table = std::make_shared<ui::TableView>(gfx::Rect{0, 0, 375, 667}, ui::TableViewStyle::Plain);
  auto rows = std::make_shared<Rows>(count);
  window->addSubview(table);
  window->makeKeyAndVisible();
  table->setDataSource(rows);
  table->setDelegate(rows);
  size_t steps = 0;
  for (auto _ : state) {
    table->setContentOffset({0, 0});
    table->reloadData();
    table->layoutIfNeeded();
    const double end = table->contentSize().height - table->bounds().height();
    for (double y = kStep; y < end + kStep; y += kStep) {
      table->setContentOffset({0, std::min(y, end)});
      ++steps;
    }
    benchmark::DoNotOptimize(table->indexPathsForVisibleRows());
  }
  state.counters["rows"] = double(count);
  state.counters["steps"] = benchmark::Counter(double(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TablePageReloadLayoutScroll)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_TablePageFloor(benchmark::State& state) {
  const size_t count = size_t(state.range(0));
  ui::TableViewCell cell(ui::TableViewCellStyle::Default, "row");
  for (auto _ : state) {
    double y = 0;
    for (size_t r = 0; r < count; ++r) {
      const ui::IndexPath ip{0, r};
      const double h = Rows::height(ip);
      Rows::configure(cell, ip);
      cell.setFrame({0, y, 375, h});
      y += h;
    }
    benchmark::DoNotOptimize(y);
  }
  state.counters["rows"] = double(count);
}
BENCHMARK(BM_TablePageFloor)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

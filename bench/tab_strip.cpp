// The category tab bar on the main thread: a bar built for N titles (as a channel list of that
// length gives it), then a tab far along selected and the bar dragged back a screen at a time for
// twenty screens. Titles repeat as a server's do (97 distinct ones) or are all distinct.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "widgets/TagBarWidget.h"

namespace {

std::vector<std::string> titles(size_t count, bool distinct) {
  std::vector<std::string> out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out.push_back("频道" + std::to_string(distinct ? i : i % 97));
  return out;
}

void BM_TagBarBuildSelectScroll(benchmark::State& state) {
  const size_t count = size_t(state.range(0));
  const bool distinct = state.range(1) != 0;
  const auto names = titles(count, distinct);
  auto window = ui::Window::make({0, 0, 375, 667});
  window->makeKeyAndVisible();
  const double width = ui::Screen::main().bounds().width();
  size_t made = 0;
  for (auto _ : state) {
    auto bar = std::make_shared<TagBarWidget>(gfx::Rect{0, 0, width, 40});
    window->addSubview(bar);
    bar->creatCategoryViewBySuperViewByTagBarArray(names, 40, TagBarWidget::TagBarTypeFullWidth);
    bar->selectedTagAtIndex(int(count * 3 / 4));
    if (auto scroll = bar->tagBarScroView()) {
      for (int step = 0; step < 20; ++step) {
        scroll->setContentOffset({std::max(0.0, scroll->contentOffset().x - width), 0}, false);
      }
    }
    made = bar->madeTabCount();
    bar->removeFromSuperview();
  }
  state.counters["titles"] = double(count);
  state.counters["tabs_made"] = double(made);
}
BENCHMARK(BM_TagBarBuildSelectScroll)
    ->Args({20, 0})
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

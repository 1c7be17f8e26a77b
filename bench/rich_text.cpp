// A long rich text built the way a chat log or a comment list builds it: N rows, each appended as a
// bold name with its link, a separator, a message and a line break. Then laid out at a phone's width,
// where every line looks up the attributes at its start. Beside each, the floor: the same characters
// appended as plain UTF-16, and the same text laid out as one run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/TextMetrics.h"

namespace {

struct Row {
  std::string name, message;
};

std::vector<Row> makeRows(size_t count) {
  std::vector<Row> rows;
  for (size_t i = 0; i < count; ++i) {
    rows.push_back({"用户" + std::to_string(i % 97), "第" + std::to_string(i + 1) + "条评论: the meeting notes are up 😀"});
  }
  return rows;
}

gfx::AttributedString build(const std::vector<Row>& rows) {
  gfx::TextAttributes name, plain;
  name.font = gfx::Font::boldSystemFont(15);
  plain.font = gfx::Font::systemFont(15);
  plain.foregroundColor = gfx::Color::darkGrayColor();
  gfx::AttributedString text;
  for (const Row& row : rows) {
    name.link = "user://" + row.name;
    text.append(row.name, name);
    text.append(": ", plain);
    text.append(row.message, plain);
    text.append("\n", plain);
  }
  return text;
}

void BM_RichTextAppendRows(benchmark::State& state) {
  const auto rows = makeRows(size_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(build(rows));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RichTextAppendRows)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_RichTextAppendRowsFloor(benchmark::State& state) {
  const auto rows = makeRows(size_t(state.range(0)));
  for (auto _ : state) {
    std::u16string text;
    for (const Row& row : rows) {
      text += base::toUtf16(row.name);
      text += base::toUtf16(": ");
      text += base::toUtf16(row.message);
      text += base::toUtf16("\n");
    }
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_RichTextAppendRowsFloor)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_RichTextLayout(benchmark::State& state) {
  const gfx::AttributedString text = build(makeRows(size_t(state.range(0))));
  gfx::TextLayoutOptions options;
  options.maxWidth = 343;
  for (auto _ : state) benchmark::DoNotOptimize(gfx::TextMetrics::layout(text, options));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RichTextLayout)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_RichTextLayoutOneRunFloor(benchmark::State& state) {
  gfx::TextAttributes plain;
  plain.font = gfx::Font::systemFont(15);
  const gfx::AttributedString text(build(makeRows(size_t(state.range(0)))).string(), plain);
  gfx::TextLayoutOptions options;
  options.maxWidth = 343;
  for (auto _ : state) benchmark::DoNotOptimize(gfx::TextMetrics::layout(text, options));
}
BENCHMARK(BM_RichTextLayoutOneRunFloor)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// A 2,000-word article page (headings and paragraphs of Chinese and of Latin text, a list, a link)
// parsed, laid out at the phone's 375 points and drawn with Cairo, the way a detail page's web view
// does it; beside it the floor: the same words laid out and drawn as plain text by the platform's
// text layer alone (no HTML, no CSS, no boxes).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/web/HtmlDocument.h"

namespace {

constexpr double kWidth = 375;
constexpr int kParagraphs = 20;
constexpr int kWordsPerParagraph = 100;  // 20 × 100 = 2,000 words

const char* const kLatin[] = {"party", "branch", "members", "study", "meeting", "report", "village", "service",
                              "people", "work"};
// Two-character words, as a Chinese text counts them.
const char* const kChinese[] = {"学习", "支部", "党员", "会议", "精神", "群众", "服务", "发展", "基层", "工作"};

struct Article {
  std::string html;
  std::string plain;  // the same words, one paragraph a line
};

const Article& article() {
  static const Article made = [] {
    Article a;
    a.html = "<html><head><title>文章</title></head><body><h1>学习贯彻全会精神 Study report</h1>";
    for (int p = 0; p < kParagraphs; ++p) {
      const bool chinese = p % 2 == 0;
      if (p % 5 == 0) a.html += "<h2>第" + std::to_string(p / 5 + 1) + "部分 Part</h2>";
      std::string words;
      for (int w = 0; w < kWordsPerParagraph; ++w) {
        if (chinese) {
          words += kChinese[(p * 7 + w) % 10];
          if (w % 12 == 11) words += "，";
        } else {
          words += std::string(w ? " " : "") + kLatin[(p * 3 + w) % 10];
        }
      }
      a.html += p == 7 ? "<ul><li>" + words + "</li></ul>" : "<p>" + words + "</p>";
      a.plain += words + "\n";
    }
    a.html += "<p><a href='/next'>下一篇 Next</a></p></body></html>";
    return a;
  }();
  return made;
}

// Parsing and first layout: what a web view does when a page arrives.
void BM_ParseAndLayoutPage(benchmark::State& state) {
  double height = 0;
  for (auto _ : state) {
    ui::web::HtmlDocument page(article().html, "http://files.example/news/1.html");
    height = page.layout(kWidth);
    benchmark::DoNotOptimize(height);
  }
  state.counters["page_height_pt"] = height;
}

// Layout of a parsed page again, at a new width (the view changing size or a picture arriving).
void BM_RelayoutPage(benchmark::State& state) {
  ui::web::HtmlDocument page(article().html, "http://files.example/news/1.html");
  bool narrow = false;
  for (auto _ : state) {
    narrow = !narrow;
    benchmark::DoNotOptimize(page.layout(narrow ? kWidth - 1 : kWidth));
  }
}

// Drawing the laid-out page: one screen (375 × 667 from the top), and the whole page.
void BM_DrawPage(benchmark::State& state) {
  ui::web::HtmlDocument page(article().html, "http://files.example/news/1.html");
  const double height = page.layout(kWidth);
  const double drawn = state.range(0) ? height : 667;
  gfx::BitmapContext context({kWidth, drawn}, 1, true);
  for (auto _ : state) page.draw(context, {0, 0, kWidth, drawn});
}

// The floor: the same words as plain text through the text layer alone.
void BM_PlainTextLayout(benchmark::State& state) {
  gfx::TextLayoutOptions options;
  options.maxWidth = kWidth - 16;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gfx::TextMetrics::layout(article().plain, gfx::Font::systemFont(16), options));
  }
}

void BM_PlainTextDraw(benchmark::State& state) {
  const gfx::Size size =
      gfx::TextMetrics::boundingSize(article().plain, gfx::Font::systemFont(16), {.maxWidth = kWidth - 16});
  const double drawn = state.range(0) ? size.height : 667;
  gfx::BitmapContext context({kWidth, drawn}, 1, true);
  gfx::TextAttributes attributes;
  attributes.font = gfx::Font::systemFont(16);
  const gfx::AttributedString text(article().plain, attributes);
  for (auto _ : state) context.drawText(text, {8, 0, kWidth - 16, drawn});
}

}  // namespace

BENCHMARK(BM_ParseAndLayoutPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayoutPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage)->Arg(0)->Arg(1)->ArgNames({"whole"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextDraw)->Arg(0)->Arg(1)->ArgNames({"whole"})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

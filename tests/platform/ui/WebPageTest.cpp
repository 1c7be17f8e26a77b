/*
 * Tests web view layout, drawing, image loading and link handling against a local test server.
 * Pages are measured through `contentHeight` and drawn into a `RecordingContext` whose text and
 * image operations are inspected. `Recorder` logs what the delegate is asked and counts finished
 * loads and height changes, while the server records each request so tests can count fetches.
 * Asynchronous loads are awaited with the driver's `waitUntil` and `settle` before their effects
 * are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

using testing_support::Reply;

namespace {

// Delegate that records each URL it is asked about and answers with `allow`, and counts finished
// loads and content height changes.
struct Recorder : ui::WebViewDelegate {
  std::vector<std::string> asked;
  bool allow = true;
  int finished = 0;
  int heightChanges = 0;
  bool shouldStartLoadWithRequest(ui::WebView&, const std::string& url) override {
    asked.push_back(url);
    return allow;
  }
  void webViewDidFinishLoad(ui::WebView&) override { ++finished; }
  void webViewContentHeightDidChange(ui::WebView&) override { ++heightChanges; }
};

// Concatenates every text run drawn, in drawing order, so tests can search the whole page's text
// at once.
std::string joinedTexts(const gfx::RecordingContext& context) {
  std::string all;
  for (const auto& text : context.texts()) all += text;
  return all;
}

// Serves a solid red picture of the given size as PNG bytes with the image/png type.
Reply png(int width, int height) {
  const auto data = gfx::Image::filled(width, height, gfx::Color::redColor())->pngData();
  return Reply::text(std::string(data.begin(), data.end()), "image/png");
}

// Forty ideographs: at 16 points a line of the 375-point page (359 inside the body's margins)
// holds 22 of them, a 200-point one 11.
const std::string kFortyIdeographs = [] {
  // Built by repeating one run of ideographs four times.
  std::string text;
  for (int i = 0; i < 4; ++i) text += "人民日报社论今天发表";
  return text;
}();

}  // namespace

TEST(WebPage, HeightFollowsTheWidthAsTheTextWraps) {
  struct Case {
    std::string body;
    double width;
    // The body's 8-point margins above and below, and 20 points for each line.
    double height;  // 8 + lines × 20 + 8
  } cases[] = {
      {"<p style='margin:0'>" + kFortyIdeographs + "</p>", 375, 8 + 2 * 20 + 8},
      {"<p style='margin:0'>" + kFortyIdeographs + "</p>", 200, 8 + 4 * 20 + 8},
      {"<p style='margin:0'>one two</p><p style='margin:0'>three</p>", 375, 8 + 2 * 20 + 8},
      {"", 375, 8 + 8},
  };
  for (const auto& c : cases) {
    auto web = std::make_shared<ui::WebView>(gfx::Rect{0, 0, c.width, 10});
    web->loadHTMLString("<html><body>" + c.body + "</body></html>");
    // 40 ideographs take 2 lines of 22 at 375 points and 4 lines of 11 at 200, so 56 and 96; the
    // empty body is just its two margins, 16.
    EXPECT_EQ(web->contentHeight(), c.height) << c.body << " at " << c.width;
    // The body's offset height leaves out its own two 8-point margins, hence the 16 taken off.
    EXPECT_EQ(web->bodyOffsetHeight(), c.height - 16) << c.body << " at " << c.width;
  }
}

TEST(WebPage, ChineseTextWrapsByTheLabelsRuleForMarks) {
  // A body 48 points wide holds three ideographs of 16 points a line, as a label of that width.
  struct Case {
    const char* text;
    // The expected lines follow two rules. A closing mark never starts a line, so the character
    // before it moves down with it, and an opening mark never ends one, so it moves down with the
    // character after it. Without marks the lines simply break every three ideographs.
    std::vector<std::string> lines;
  } cases[] = {
      {"我们好，大家", {"我们", "好，大", "家"}},
      {"他说“你好”", {"他说", "“你", "好”"}},
      {"中文（字", {"中文", "（字"}},
      {"中文中文中", {"中文中", "文中"}},
  };
  for (const auto& c : cases) {
    auto web = std::make_shared<ui::WebView>(gfx::Rect{0, 0, 48, 200});
    web->loadHTMLString(std::string("<html><body style='margin:0'><p style='margin:0'>") + c.text +
                        "</p></body></html>");
    gfx::RecordingContext drawn;
    ui::Renderer::drawView(drawn, *web);
    // The words drawn, gathered into lines by their tops, each line read left to right.
    std::map<double, std::map<double, std::string>> byTop;
    for (const auto& op : drawn.operations(gfx::DrawOperation::Kind::DrawText))
      byTop[op.rect.minY()][op.rect.minX()] += op.text.string();
    std::vector<std::string> lines;
    for (const auto& [top, words] : byTop) {
      lines.emplace_back();
      for (const auto& [left, word] : words) lines.back() += word;
    }
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(WebPage, HeadingsChineseTextAndAPictureAreDrawnAndMeasured) {
  // The picture waits on the server until the page without it is measured, however fast or slow
  // the machine: it may else come in the same turn as the page's end and be measured with it.
  std::mutex pictureMutex;
  std::condition_variable pictureReleased;
  bool released = false;
  const auto releasePicture = [&] {
    std::lock_guard lock(pictureMutex);
    released = true;
    pictureReleased.notify_all();
  };
  testing_support::TestServer server;
  // The handler holds the picture's reply until `releasePicture` runs, waiting at most 120
  // seconds.
  server.on("/news/pics/photo.png", [&, picture = png(100, 150)](const testing_support::RecordedRequest&) {
    std::unique_lock lock(pictureMutex);
    pictureReleased.wait_for(lock, std::chrono::seconds(120), [&] { return released; });
    return picture;
  });
  struct ReleaseAtEnd {
    std::function<void()> release;
    // Releases the picture on any way out of the test, so a failing ASSERT returning early does
    // not leave the handler waiting.
    ~ReleaseAtEnd() { release(); }
  } releaseAtEnd{releasePicture};
  server.reply("/news/item.html",
               Reply::text("<html><head><title>新闻</title></head><body>"
                           "<h1>Heading One</h1><h2>第二标题</h2>"
                           "<p>" + kFortyIdeographs + "</p>"
                           "<img style='display:block' src='pics/photo.png'>"
                           "</body></html>",
                           "text/html"));
  auto recorder = std::make_shared<Recorder>();
  auto web = std::make_shared<ui::WebView>(gfx::Rect{0, 0, 375, 600});
  web->setDelegate(recorder);
  auto scroll = web->scrollView();
  web->loadRequest(server.url() + "/news/item.html");
  // The load finishes while the picture is still held, so the height measured below does not
  // include it.
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return recorder->finished == 1; }));

  const double before = web->contentHeight();
  EXPECT_GT(before, 0);
  // The scroll view's content height is kept equal to the page's content height.
  EXPECT_EQ(scroll->contentSize().height, before);

  gfx::RecordingContext drawn;
  ui::Renderer::drawView(drawn, *web);
  const std::string text = joinedTexts(drawn);
  EXPECT_NE(text.find("Heading"), std::string::npos) << text;
  EXPECT_NE(text.find("第二标题"), std::string::npos) << text;
  EXPECT_NE(text.find(kFortyIdeographs), std::string::npos) << text;
  EXPECT_EQ(text.find("新闻"), std::string::npos) << "the title is not part of the page's body";
  // Headings in their own sizes, bold; the paragraph in the page's 16 points.
  const auto fontOf = [&](const std::string& run) -> std::optional<gfx::Font> {
    for (const auto& op : drawn.operations(gfx::DrawOperation::Kind::DrawText)) {
      // The first run whose text is exactly `run` gives its font. Words and single ideographs are
      // drawn as their own runs, hence the lookups of "Heading" and of single ideographs.
      if (op.text.string() == run) return op.text.attributesAt(0).font;
    }
    return std::nullopt;
  };
  EXPECT_EQ(fontOf("Heading"), gfx::Font::boldSystemFont(32));
  EXPECT_EQ(fontOf("第"), gfx::Font::boldSystemFont(24));
  EXPECT_EQ(fontOf("社"), gfx::Font::systemFont(16));

  // The picture arrives on its own: the page grows by its height and the delegate hears of it.
  EXPECT_EQ(recorder->heightChanges, 0);
  releasePicture();
  // Once released, the picture's fetch and relayout run before `settle` returns.
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_EQ(server.requestsTo("/news/pics/photo.png").size(), 1u);
  EXPECT_EQ(recorder->heightChanges, 1);
  const double withPicture = web->contentHeight();
  // The block picture is 150 points high, so the page grows by exactly that.
  EXPECT_EQ(withPicture, before + 150);
  EXPECT_EQ(scroll->contentSize().height, withPicture);
  drawn.clear();
  ui::Renderer::drawView(drawn, *web);
  const auto images = drawn.operations(gfx::DrawOperation::Kind::DrawImage);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].rect.size, (gfx::Size{100, 150}));

  // A narrower view wraps the text into more lines.
  web->setFrame({0, 0, 200, 600});
  // The content height is remeasured at once on the new width, while the delegate hears of it only
  // after settling.
  EXPECT_GT(web->contentHeight(), withPicture);
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_EQ(recorder->heightChanges, 2);
  EXPECT_EQ(scroll->contentSize().height, web->contentHeight());
}

TEST(WebPage, OnlyWebPicturesAreFetched) {
  testing_support::TestServer server;
  server.reply("/a.png", png(10, 10));
  auto web = std::make_shared<ui::WebView>(gfx::Rect{0, 0, 375, 100});
  web->loadHTMLString("<body><img src='/a.png'><img src='file:///etc/hostname'><img src='data:image/png;base64,AA'>"
                      "<img src='javascript:alert(1)'><img src='" + server.url() + "/a.png'></body>",
                      server.url() + "/dir/page.html");
  ASSERT_TRUE(testing::Driver::settle());
  // The relative and the absolute address are the same picture: asked for once.
  EXPECT_EQ(server.requestsTo("/a.png").size(), 1u);
  // The relative '/a.png' resolves against the base to the same server path as the absolute
  // address, so only one request is made. The other sources make no request to the server.
  EXPECT_EQ(server.requestCount(), 1u);
  gfx::RecordingContext drawn;
  ui::Renderer::drawView(drawn, *web);
  // Two picture draws result from the five sources.
  EXPECT_EQ(drawn.operations(gfx::DrawOperation::Kind::DrawImage).size(), 2u);
}

TEST(WebPage, LinkTapsAskTheDelegateAndLoadOnlyWebAddresses) {
  struct Case {
    std::string href;
    bool allow;
    // Entries starting with '/' are paths that get the server's address put in front before
    // comparing.
    std::string asked;        // what the delegate hears ("" for the base's address)
    // The path the server records, without the query or the fragment, which is why the '#part'
    // case reloads '/dir/page.html'.
    std::string loadedPath;   // the request the server sees, if any
  } cases[] = {
      {"next.html?id=2", true, "/dir/next.html?id=2", "/dir/next.html"},
      {"../up.html", false, "/up.html", ""},
      {"#part", true, "/dir/page.html#part", "/dir/page.html"},
      {"javascript:alert(1)", true, "javascript:alert(1)", ""},
      {"file:///etc/passwd", true, "file:///etc/passwd", ""},
      {"mailto:someone@example.com", true, "mailto:someone@example.com", ""},
  };
  for (const auto& c : cases) {
    // A fresh server for each case, so its request counts cover that case alone.
    testing_support::TestServer server;
    server.reply("/dir/next.html", Reply::text("<p>next</p>", "text/html"));
    server.reply("/dir/page.html", Reply::text("<p>again</p>", "text/html"));
    const std::string base = server.url() + "/dir/page.html";
    auto recorder = std::make_shared<Recorder>();
    recorder->allow = c.allow;
    auto web = std::make_shared<ui::WebView>(gfx::Rect{0, 0, 375, 200});
    web->setDelegate(recorder);
    // One link on the first line (y 8 to 28) of the page, nothing below it.
    web->loadHTMLString("<body><a href='" + c.href + "'>the link</a></body>", base);

    // (20, 100) is below the only line, which runs from y 8 to 28, so the tap finds no link and
    // the delegate is not asked.
    EXPECT_FALSE(web->tapAt({20, 100})) << "no link there";
    EXPECT_TRUE(recorder->asked.empty());

    ASSERT_TRUE(web->tapAt({20, 18})) << c.href;
    ASSERT_EQ(recorder->asked.size(), 1u) << c.href;
    // Relative links resolve against the base; other schemes reach the delegate as written.
    const std::string expected = c.asked.front() == '/' ? server.url() + c.asked : c.asked;
    EXPECT_EQ(recorder->asked[0], expected);
    ASSERT_TRUE(testing::Driver::settle());
    // A refused link and each non-web address load nothing, and the view keeps the base address.
    if (c.loadedPath.empty()) {
      EXPECT_EQ(server.requestCount(), 0u) << c.href;
      EXPECT_EQ(web->url(), base) << c.href;
    } else {
      EXPECT_EQ(server.requestsTo(c.loadedPath).size(), 1u) << c.href;
      EXPECT_EQ(web->url(), expected);
    }
  }
}

TEST(WebPage, AFingerTapOnTheScrollingPageFollowsTheLinkUnderIt) {
  testing_support::TestServer server;
  server.reply("/second.html", Reply::text("<p>second</p>", "text/html"));
  auto window = ui::Window::make({0, 0, 375, 300});
  auto web = std::make_shared<ui::WebView>(gfx::Rect{0, 0, 375, 300});
  auto scroll = web->scrollView();
  window->addSubview(web);
  window->makeKeyAndVisible();
  std::string page = "<body>";
  for (int i = 0; i < 30; ++i) page += "<p style='margin:0'><a href='/item" + std::to_string(i) + "'>item</a></p>";
  page += "<p style='margin:0'><a href='/second.html'>second</a></p></body>";
  web->loadHTMLString(page, server.url() + "/");
  // The last link sits at 8 + 30 × 20; scrolled by 400 it shows at 208 to 228.
  scroll->setContentOffset({0, 400});
  // The tap goes through the window at a screen point, so the scroll offset must be taken into
  // account to find the link.
  testing::Driver().tapAt({20, 218});
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_EQ(server.requestsTo("/second.html").size(), 1u);
  EXPECT_EQ(web->url(), server.url() + "/second.html");
}

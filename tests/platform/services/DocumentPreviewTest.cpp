// The document preview: a text file's text, a picture, or any other file's name and size drawn under
// a bar whose "完成" closes it.
#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/gfx/Image.h"
#include "platform/services/DocumentPreviewController.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "tests/support/KeyWindow.h"

namespace {

using Preview = services::DocumentPreviewController;

class DocumentPreviewTest : public ::testing::Test {
 protected:
  // Bounds and scale are set in the constructor, before SetUp shows the host, so the window is
  // laid out at 320 by 568 points.
  DocumentPreviewTest() { ui::Screen::main().setBounds({320, 568}, 2); }

  void SetUp() override {
    host = std::make_shared<ui::ViewController>();
    window = showInKeyWindow(host);
    // With channels 0, 120, 0 the green is above darkPixels' threshold of 110, so the background
    // never counts as dark.
    host->view()->setBackgroundColor(gfx::Color::rgb255(0, 120, 0));
  }

  // A failed write fails the test at once; the path is still returned.
  std::filesystem::path file(const std::string& name, const std::string& bytes) {
    const auto path = base::Device::caches() / name;
    EXPECT_TRUE(base::FileSystem::writeAtomically(path, bytes));
    return path;
  }

  // Gives the preview a data source of one item, presents it animated, then waits for the
  // animation and lays out, so that text and pixels can be checked.
  std::shared_ptr<Preview> present(const std::filesystem::path& path) {
    auto preview = std::make_shared<Preview>();
    preview->numberOfPreviewItems = [] { return size_t{1}; };
    preview->previewItemAtIndex = [path](size_t) { return path; };
    host->presentViewController(preview, true);
    EXPECT_TRUE(testing::Driver::settle());
    testing::Driver::layout();
    return preview;
  }

  // Dark pixels (text) of the drawn screen inside the rectangle, in points.
  static int darkPixels(const gfx::Rect& area) {
    // Drawn at scale 1, so pixel coordinates equal points.
    auto shot = ui::Renderer::renderScreen(1);
    int dark = 0;
    for (int y = int(area.y()); y < int(area.maxY()); ++y) {
      for (int x = int(area.x()); x < int(area.maxX()); ++x) {
        const gfx::Pixel p = shot->pixelAt(x, y);
        // A pixel is dark only when all three channels are below 110.
        if (p.r < 110 && p.g < 110 && p.b < 110) ++dark;
      }
    }
    return dark;
  }

  std::shared_ptr<ui::ViewController> host;
  std::shared_ptr<ui::Window> window;
  testing::Driver driver;
};

TEST_F(DocumentPreviewTest, ATextFileIsDrawnAsTextAndDoneClosesThePreview) {
  // "会议纪要" as UTF-16 with its byte-order mark, as the attachment lists hand text files over.
  const std::string utf16 = std::string("\xFF\xFE") + "\x1A\x4F\xAE\x8B\xAA\x7E\x81\x89";
  const auto path = file("notes_ModifiedVersionTXT0802.txt", utf16);
  auto preview = present(path);
  ASSERT_EQ(host->presentedViewController(), preview);
  EXPECT_EQ(preview->shown(), Preview::Shown::Text);
  EXPECT_TRUE(driver.hasText("会议纪要"));
  EXPECT_TRUE(driver.hasText(path.filename().string())) << "the bar names the file";
  // The band from y 64 to y 104, just under the bar.
  EXPECT_GT(darkPixels({0, 64, 320, 40}), 40) << "the text is drawn under the bar";

  ASSERT_TRUE(driver.tap("完成"));
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_FALSE(host->presentedViewController());
}

TEST_F(DocumentPreviewTest, OtherFilesShowTheirNameAndSizeAndPicturesThemselves) {
  // The 8 header bytes plus 2040 spaces make 2048 bytes, shown as 2.0 KB.
  auto preview = present(file("学习计划.pdf", "%PDF-1.4" + std::string(2040, ' ')));
  EXPECT_EQ(preview->shown(), Preview::Shown::NameAndSize);
  EXPECT_TRUE(driver.hasText("学习计划.pdf"));
  EXPECT_TRUE(driver.hasText("2.0 KB"));
  EXPECT_GT(darkPixels({20, 280, 280, 40}), 40) << "the name is drawn in the middle";
  ASSERT_TRUE(driver.tap("完成"));
  ASSERT_TRUE(testing::Driver::settle());

  // A text in no encoding the preview reads is a file like any other.
  preview = present(file("odd.TXT", "\xFF\xFF\xFF"));
  EXPECT_EQ(preview->shown(), Preview::Shown::NameAndSize);
  // Three bytes are under 1024, so the size is given in the byte unit.
  EXPECT_TRUE(driver.hasText("3 字节"));
  ASSERT_TRUE(driver.tap("完成"));
  ASSERT_TRUE(testing::Driver::settle());

  const auto png = gfx::Image::filled(40, 40, gfx::Color::rgb255(200, 30, 30))->pngData();
  preview = present(file("photo.png", std::string(png.begin(), png.end())));
  EXPECT_EQ(preview->shown(), Preview::Shown::Picture);
  // The 40 by 40 solid picture is drawn around the middle, so the screen point (160, 300) shows
  // its exact colour.
  const gfx::Pixel middle = ui::Renderer::renderScreen(1)->pixelAt(160, 300);
  EXPECT_EQ(middle, (gfx::Pixel{200, 30, 30, 255}));
  ASSERT_TRUE(driver.tap("完成"));
  ASSERT_TRUE(testing::Driver::settle());

  // No file is written for this path, so the preview shows Missing with its fixed text.
  preview = present(base::Device::caches() / "gone.doc");
  EXPECT_EQ(preview->shown(), Preview::Shown::Missing);
  EXPECT_TRUE(driver.hasText(Preview::kMissingText));
}

TEST(DocumentPreviewText, ReadsUtf16ByItsMarkAndUtf8AndNothingElse) {
  struct Case {
    std::string bytes;
    std::optional<std::string> text;
  };
  // FF FE marks little-endian UTF-16 and FE FF big-endian. The UTF-8 mark EF BB BF is dropped.
  // Unmarked bytes must be valid UTF-8, and empty input decodes to empty text.
  const Case cases[] = {
      {std::string("\xFF\xFE") + "o" + '\0' + "k" + '\0', "ok"},
      {std::string("\xFE\xFF") + '\0' + "o" + '\0' + "k", "ok"},
      {"\xEF\xBB\xBF学习", "学习"},
      {"学习 ok\n", "学习 ok\n"},
      {"", ""},
      {"\xBB\xE1\xD2\xE9", std::nullopt},  // GB 18030: the attachment lists convert it first
      {"\xFF\xFF\xFF", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Preview::decodeText(c.bytes), c.text) << c.bytes;
  // Sizes under 1024 use the byte unit. 2048 / 1024 gives 2.0 KB, and 3.5 × 1024 × 1024 bytes
  // gives 3.5 MB, with one decimal place.
  EXPECT_EQ(Preview::sizeText(512), "512 字节");
  EXPECT_EQ(Preview::sizeText(2048), "2.0 KB");
  EXPECT_EQ(Preview::sizeText(3 * 1024 * 1024 + 512 * 1024), "3.5 MB");
}

}  // namespace

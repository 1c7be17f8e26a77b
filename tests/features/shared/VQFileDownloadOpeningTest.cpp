// Opening a finished attachment: the missing-file message, the preview of a plain file, and the
// UTF-16 copy a text file is previewed through.
#include <gtest/gtest.h>

#include "core/ui/VQProgressHUD.h"
#include "features/shared/VQFileDownloadOpening.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/services/ResumableDownloadManager.h"
#include "platform/ui/ViewController.h"
#include "tests/support/ScreenHarness.h"

namespace {

std::filesystem::path folder() {
  auto path = base::Device::caches() / "ZFCache";
  base::FileSystem::createDirectories(path);
  return path;
}

std::string utf16le(std::u16string text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

}  // namespace

TEST(VQFileDownloadOpening, TextFilesArePreviewedThroughAUtf16CopyMadeOnceAndCapitalsAsTheyAre) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* shown;                // the file the preview gets
    std::optional<std::string> copy;  // none: no copy is made, the file shows as it is
  };
  const Case cases[] = {
      {"utf8.txt", "学习 ok\n", "utf8_ModifiedVersionTXT0802.txt", utf16le(u"学习 ok\n")},
      {"gb.txt", "\xBB\xE1\xD2\xE9", "gb_ModifiedVersionTXT0802.txt", utf16le(u"会议")},
      {"upper.TXT", "ok", "upper.TXT", std::nullopt},
      {"neither.txt", "\xFF\xFF\xFF", "neither.txt", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder() / c.name;
    ASSERT_TRUE(base::FileSystem::writeAtomically(path, c.bytes));
    const auto item = VQFileDownloadOpening::previewItemPath(path);
    EXPECT_EQ(item, folder() / c.shown);
    if (c.copy) {
      EXPECT_EQ(base::FileSystem::readBytes(item), c.copy);
    } else {
      EXPECT_FALSE(base::FileSystem::exists(VQFileDownloadOpening::convertedTextPath(path)));
    }
  }
  // Once made, the copy is reused even when the download changed since.
  const auto gb = folder() / "gb.txt";
  ASSERT_TRUE(base::FileSystem::writeAtomically(gb, "changed"));
  EXPECT_EQ(base::FileSystem::readBytes(VQFileDownloadOpening::previewItemPath(gb)), utf16le(u"会议"));
  EXPECT_EQ(VQFileDownloadOpening::convertedTextPath(gb).filename(), "gb_ModifiedVersionTXT0802.txt");
  // Other files are shown as they are.
  EXPECT_EQ(VQFileDownloadOpening::previewItemPath(folder() / "a.pdf"), folder() / "a.pdf");
}

// The title names the file shown as its address names it: the cache's tag is left out, a query
// or fragment too; a file that is not that address's download goes by its own name.
TEST(VQFileDownloadOpening, ThePreviewTitleIsTheShownFilesNameAsItsAddressNamesIt) {
  struct Case {
    const char* address;
    bool copied;
    const char* title;
  };
  const Case cases[] = {
      {"http://files.test/a/plan.pdf?v=2#p1", false, "plan.pdf"},
      {"http://files.test/a/notes.txt", true, "notes_ModifiedVersionTXT0802.txt"},
      {"http://files.test/a/notes.txt", false, "notes.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const auto cached = services::ResumableDownloadManager::filePathForURL(c.address);
    ASSERT_TRUE(cached);
    ASSERT_NE(cached->filename().string(), c.title);
    const auto shown = c.copied ? VQFileDownloadOpening::convertedTextPath(*cached) : *cached;
    EXPECT_EQ(VQFileDownloadOpening::previewTitle(*cached, shown, c.address), c.title);
  }
  const auto other = folder() / "kept.pdf";
  EXPECT_EQ(VQFileDownloadOpening::previewTitle(other, other, "http://files.test/a/plan.pdf"), "kept.pdf");
  EXPECT_EQ(VQFileDownloadOpening::previewTitle(other, other), "kept.pdf");
}

class FileOpeningScreenTest : public ScreenHarness {};

TEST_F(FileOpeningScreenTest, MissingFileIsReportedAndAPresentFileIsPreviewedUntilDone) {
  auto host = showBlank();

  EXPECT_FALSE(VQFileDownloadOpening::openFile(*host, folder() / "gone.pdf"));
  EXPECT_FALSE(host->presentedViewController());

  const auto path = folder() / "notes.txt";
  ASSERT_TRUE(base::FileSystem::writeAtomically(path, "hi"));
  auto preview = VQFileDownloadOpening::openFile(*host, path);
  ASSERT_TRUE(preview);
  settle();
  EXPECT_EQ(host->presentedViewController(), preview);
  EXPECT_EQ(preview->shownItem(), VQFileDownloadOpening::convertedTextPath(path));
  EXPECT_EQ(preview->shown(), services::DocumentPreviewController::Shown::Text);
  EXPECT_TRUE(driver.hasText("hi"));
  // The preview is no dead end: its "完成" leads back.
  ASSERT_TRUE(driver.tap("完成"));
  settle();
  EXPECT_FALSE(host->presentedViewController());
}

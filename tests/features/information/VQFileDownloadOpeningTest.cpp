// Opening a finished attachment: the missing-file message, the preview of a plain file, and the
// UTF-16 copy a text file is previewed through.
#include <gtest/gtest.h>

#include "core/ui/VQProgressHUD.h"
#include "features/information/VQFileDownloadOpening.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/ViewController.h"
#include "tests/support/ScreenHarness.h"

namespace {

// Returns the ZFCache folder under the device caches, creating it before use; both tests share it,
// so files written by one test are still there for later checks.
std::filesystem::path folder() {
  auto path = base::Device::caches() / "ZFCache";
  base::FileSystem::createDirectories(path);
  return path;
}

// Writes the FF FE byte order mark, then each UTF-16 unit low byte first; for example u"hi" gives
// FF FE 68 00 69 00.
std::string utf16le(std::u16string text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

}  // namespace

TEST(VQFileDownloadOpening, TextFilesArePreviewedThroughAUtf16CopyMadeOnce) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> copy;  // none: nothing can be written
  };
  const Case cases[] = {
      {"utf8.txt", "学习 ok\n", utf16le(u"学习 ok\n")},
      {"gb.txt", "\xBB\xE1\xD2\xE9", utf16le(u"会议")},
      {"neither.txt", "\xFF\xFF\xFF", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto path = folder() / c.name;
    ASSERT_TRUE(base::FileSystem::writeAtomically(path, c.bytes));
    const auto item = VQFileDownloadOpening::previewItemPath(path);
    // For a .txt file the preview path is always the converted copy's path, even when no copy
    // could be written, so readBytes then yields nullopt.
    EXPECT_EQ(item, VQFileDownloadOpening::convertedTextPath(path)) << c.name;
    EXPECT_EQ(base::FileSystem::readBytes(item), c.copy) << c.name;
  }
  // Once made, the copy is reused even when the download changed since.
  const auto gb = folder() / "gb.txt";
  // Overwriting gb.txt after its copy exists shows the copy is not remade; the expected name puts
  // it beside the original with a fixed suffix.
  ASSERT_TRUE(base::FileSystem::writeAtomically(gb, "changed"));
  EXPECT_EQ(base::FileSystem::readBytes(VQFileDownloadOpening::previewItemPath(gb)), utf16le(u"会议"));
  EXPECT_EQ(VQFileDownloadOpening::convertedTextPath(gb).filename(), "gb_ModifiedVersionTXT0802.txt");
  // Other files are shown as they are.
  EXPECT_EQ(VQFileDownloadOpening::previewItemPath(folder() / "a.pdf"), folder() / "a.pdf");
}

class FileOpeningScreenTest : public ScreenHarness {};

TEST_F(FileOpeningScreenTest, MissingFileIsReportedAndAPresentFileIsPreviewed) {
  auto host = showBlank();

  // A missing file gives a null result, and the host presents nothing.
  EXPECT_FALSE(VQFileDownloadOpening::openFile(*host, folder() / "gone.pdf"));
  EXPECT_FALSE(host->presentedViewController());

  const auto path = folder() / "notes.txt";
  ASSERT_TRUE(base::FileSystem::writeAtomically(path, "hi"));
  // A present text file is previewed through its UTF-16 copy, so the shown bytes are the copy's
  // rather than the original "hi".
  auto preview = VQFileDownloadOpening::openFile(*host, path);
  ASSERT_TRUE(preview);
  settle();
  EXPECT_EQ(host->presentedViewController(), preview);
  EXPECT_EQ(preview->shownItem(), VQFileDownloadOpening::convertedTextPath(path));
  EXPECT_EQ(preview->shownBytes(), utf16le(u"hi"));
}

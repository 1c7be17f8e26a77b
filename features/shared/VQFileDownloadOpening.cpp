/*
 * Opens a downloaded file in a document preview with a single item. A ".txt" file is shown through
 * a copy beside it, re-encoded as UTF-16 little-endian with a byte-order mark after decoding as
 * UTF-8 or else GB18030. A copy already on disk is reused without decoding again. The title is the
 * last path segment of the download address when the download manager maps that address to this
 * file; otherwise it is the file's name. Either way, the name is renamed the same way as the copy
 * when the copy is what is shown.
 */
#include "features/shared/VQFileDownloadOpening.h"

#include <unicode/ucnv.h>

#include <vector>

#include "core/ui/VQProgressHUD.h"
#include "platform/base/FileSystem.h"
#include "platform/net/SafeFileName.h"
#include "platform/services/ResumableDownloadManager.h"
#include "platform/ui/ViewController.h"

namespace VQFileDownloadOpening {

namespace {

// Strict decoding: any byte sequence the charset does not define fails the whole text.
std::optional<std::u16string> decode(const char* charset, const std::string& bytes) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(charset, &status);
  if (U_FAILURE(status)) return std::nullopt;
  // The stop callback makes any undefined byte sequence fail the conversion instead of
  // substituting a replacement character.
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  // Neither charset produces more UTF-16 units than there are bytes, so twice the byte count plus
  // two leaves ample room, the terminator included.
  std::vector<UChar> units(bytes.size() * 2 + 2);
  const int32_t length = ucnv_toUChars(converter, units.data(), static_cast<int32_t>(units.size()), bytes.data(),
                                       static_cast<int32_t>(bytes.size()), &status);
  // Closed before the status check, so the converter is freed on failure too.
  ucnv_close(converter);
  if (U_FAILURE(status)) return std::nullopt;
  return std::u16string(units.begin(), units.begin() + length);
}

// Only ".txt" as written: a name in capitals (".TXT") is previewed as it is.
bool isText(const std::filesystem::path& path) { return path.extension() == ".txt"; }

}  // namespace

std::filesystem::path convertedTextPath(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  // "notes.txt" becomes "notes_ModifiedVersionTXT0802.txt"; a name without an extension ends in a
  // bare dot.
  return path.parent_path() / (path.stem().string() + "_ModifiedVersionTXT0802." + extension);
}

std::optional<std::string> utf16TextFromBytes(const std::string& bytes) {
  auto text = decode("UTF-8", bytes);
  // GB18030 is tried only when the text is not valid UTF-8; empty input decodes as UTF-8 and
  // yields just the byte-order mark.
  if (!text) text = decode("GB18030", bytes);
  if (!text) return std::nullopt;
  std::string out = "\xFF\xFE";
  out.reserve(2 + text->size() * 2);
  for (char16_t unit : *text) {
    // Low byte first, then high byte: 'A' (0x0041) is written as 41 00.
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
  return out;
}

std::filesystem::path previewItemPath(const std::filesystem::path& path) {
  if (!isText(path)) return path;
  const auto converted = convertedTextPath(path);
  // Once written, the copy is returned on every later call without reading the original.
  if (base::FileSystem::exists(converted)) return converted;
  const auto bytes = base::FileSystem::readBytes(path);
  const auto utf16 = bytes ? utf16TextFromBytes(*bytes) : std::nullopt;
  // A text in neither encoding (or a copy that cannot be written) is shown as it is, never as an
  // empty page.
  if (!utf16 || !base::FileSystem::writeAtomically(converted, *utf16)) return path;
  return converted;
}

std::string previewTitle(const std::filesystem::path& path, const std::filesystem::path& shown,
                         const std::string& address) {
  std::filesystem::path name = path.filename();
  // An address ending in "report.txt?x=1" gives "report.txt": the query or fragment is cut off,
  // then the part after the last slash is taken; if safeBaseName rejects it, the file's own name
  // stays.
  if (!address.empty() && services::ResumableDownloadManager::filePathForURL(address) == path) {
    const std::string_view withoutQuery = std::string_view(address).substr(0, address.find_first_of("?#"));
    const size_t slash = withoutQuery.find_last_of('/');
    if (const auto last = net::safeBaseName(slash == std::string_view::npos ? withoutQuery : withoutQuery.substr(slash + 1)))
      name = *last;
  }
  if (shown != path) name = convertedTextPath(name);
  return name.string();
}

std::shared_ptr<services::DocumentPreviewController> openFile(ui::ViewController& host,
                                                              const std::filesystem::path& path,
                                                              const std::string& address) {
  if (!base::FileSystem::exists(path)) {
    VQProgressHUD::showErrorWithStatus("糟糕，文件找不到了");
    return nullptr;
  }
  auto preview = std::make_shared<services::DocumentPreviewController>();
  preview->numberOfPreviewItems = [] { return size_t{1}; };
  // Computed on each request, so the first call may write the copy and later calls find it.
  preview->previewItemAtIndex = [path](size_t) { return previewItemPath(path); };
  preview->previewItemTitle = [path, address](size_t) { return previewTitle(path, previewItemPath(path), address); };
  // Zero is the only index, matching the count of one.
  preview->currentPreviewItemIndex = 0;
  host.presentViewController(preview, true);
  return preview;
}

}  // namespace VQFileDownloadOpening

#pragma once
// Opening a finished attachment, the one way for every host of an attachment list (the detail page,
// the notice detail): a missing file gives an error message; otherwise the host presents the
// document preview on it. Plain-text files (".txt", not ".TXT") are shown through a UTF-16 copy
// beside them (the preview reads text files as UTF-16), made once from UTF-8 or, failing that,
// GB 18030; a text in neither is shown as it is.
#include <filesystem>
#include <memory>

#include "platform/services/DocumentPreviewController.h"

namespace ui {
class ViewController;
}

namespace VQFileDownloadOpening {

// "<name>_ModifiedVersionTXT0802.<extension>" beside "<name>.<extension>".
std::filesystem::path convertedTextPath(const std::filesystem::path& path);

// What the preview shows for the file: the file itself, or for a text file its UTF-16 copy (made
// when missing); the file itself when no copy can be made (neither UTF-8 nor GB 18030, or unwritable).
std::filesystem::path previewItemPath(const std::filesystem::path& path);

// The bytes as UTF-16 (little-endian, with a byte-order mark), decoded from UTF-8 or GB 18030;
// none when they are neither.
std::optional<std::string> utf16TextFromBytes(const std::string& bytes);

// The name of the file the preview shows (`shown`: the file at `path` or its text copy). A finished
// download of `address` is kept under the address's last component with a tag of the address beside
// it; the name is then the address's last component (or, for the copy, that name's copy), without
// the tag. Any other file goes by its own name.
std::string previewTitle(const std::filesystem::path& path, const std::filesystem::path& shown,
                         const std::string& address = {});

// Steps of handleOpenFile: "糟糕，文件找不到了" for a missing file (and none returned), else the preview
// presented, animated, by the host, titled with the name of the file it shows (previewTitle; the
// address is the one the file was downloaded from, when it was).
std::shared_ptr<services::DocumentPreviewController> openFile(ui::ViewController& host,
                                                              const std::filesystem::path& path,
                                                              const std::string& address = {});

}  // namespace VQFileDownloadOpening

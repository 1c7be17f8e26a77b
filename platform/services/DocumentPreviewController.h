#pragma once
// The system's document preview, presented modally: a navigation bar with the item's title (the
// data source's, else the file's name) and "完成"
// (which closes it) over the document. Each time it appears it asks its data source for the current
// item and shows it: a text file (".txt" in any case; UTF-16 with its byte-order mark, or UTF-8) as
// its text, a picture the platform reads (PNG, JPEG, WebP) as the picture, and any other file, or a
// text in neither encoding, by its name and size. A missing file shows "无法打开此文件".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/NavigationController.h"

namespace services {

class DocumentPreviewController : public ui::NavigationController {
 public:
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kMissingText = "无法打开此文件";

  enum class Shown { Nothing, Text, Picture, NameAndSize, Missing };

  // The data source: how many items there are and the file of each.
  std::function<size_t()> numberOfPreviewItems;
  std::function<std::filesystem::path(size_t index)> previewItemAtIndex;
  // The title the bar shows for an item (optional); an empty one, or none, shows the file's name.
  std::function<std::string(size_t index)> previewItemTitle;

  size_t currentPreviewItemIndex = 0;

  // The file of the current item as the data source names it now; none without one.
  std::optional<std::filesystem::path> currentPreviewItem() const;
  // What the preview loaded when it last appeared, and how it shows it.
  const std::optional<std::filesystem::path>& shownItem() const { return shownItem_; }
  Shown shown() const { return shown_; }
  // The view showing the document (a text view, an image view or the name and size).
  std::shared_ptr<ui::View> documentView() const { return documentView_; }

  // The text of a text file: UTF-16 after its byte-order mark, or UTF-8 (a leading mark dropped);
  // none for bytes in neither.
  static std::optional<std::string> decodeText(const std::string& bytes);
  // A file size as people read it ("512 字节", "12.5 KB", "3.2 MB").
  static std::string sizeText(uintmax_t bytes);

  // Closes the preview.
  void done();

  void viewDidLoad() override;

 private:
  class Page;
  void showCurrentItem();
  std::shared_ptr<ui::View> nameAndSizeView(const std::filesystem::path& path, const std::string& detail);

  std::shared_ptr<Page> page_;
  std::optional<std::filesystem::path> shownItem_;
  Shown shown_ = Shown::Nothing;
  std::shared_ptr<ui::View> documentView_;
};

}  // namespace services

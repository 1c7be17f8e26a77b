#pragma once
// The system's document preview, as far as this headless platform goes: it shows no pages, but it
// asks its data source for the items like the real one does and records what it was asked to show,
// so callers and tests can see which file would be on screen.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/ViewController.h"

namespace services {

class DocumentPreviewController : public ui::ViewController {
 public:
  // The data source: how many items there are and the file of each.
  std::function<size_t()> numberOfPreviewItems;
  std::function<std::filesystem::path(size_t index)> previewItemAtIndex;

  size_t currentPreviewItemIndex = 0;

  // The file of the current item as the data source names it now; none without one.
  std::optional<std::filesystem::path> currentPreviewItem() const;
  // What the preview loaded when it appeared, and the bytes it found there (empty for a missing file).
  const std::optional<std::filesystem::path>& shownItem() const { return shownItem_; }
  const std::string& shownBytes() const { return shownBytes_; }

  void viewDidAppear(bool animated) override;

 private:
  std::optional<std::filesystem::path> shownItem_;
  std::string shownBytes_;
};

}  // namespace services

#include "platform/services/DocumentPreviewController.h"

#include "platform/base/FileSystem.h"

namespace services {

std::optional<std::filesystem::path> DocumentPreviewController::currentPreviewItem() const {
  if (!numberOfPreviewItems || !previewItemAtIndex) return std::nullopt;
  if (currentPreviewItemIndex >= numberOfPreviewItems()) return std::nullopt;
  return previewItemAtIndex(currentPreviewItemIndex);
}

void DocumentPreviewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  shownItem_ = currentPreviewItem();
  shownBytes_ = shownItem_ ? base::FileSystem::readBytes(*shownItem_).value_or("") : std::string();
}

}  // namespace services

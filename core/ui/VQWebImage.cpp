#include "core/ui/VQWebImage.h"

#include "platform/services/ImageLoader.h"
#include "platform/ui/ImageView.h"

namespace VQWebImage {

namespace {

// Whether the view shows (or waits for) the picture at the address already.
bool alreadyAsked(const ui::ImageView& view, const std::string& address) {
  return !address.empty() && view.image() && services::ImageLoader::shared().requestedAddress(&view) == address;
}

// Also for an empty address: the newer ask replaces one still on its way, whose picture would
// otherwise land in the view later.
void load(const std::shared_ptr<ui::ImageView>& view, const std::string& address) {
  services::ImageLoader::shared().setImage(view, address);
}

}  // namespace

void setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& address, gfx::ImagePtr placeholder) {
  if (!view) return;
  if (!alreadyAsked(*view, address)) view->setImage(std::move(placeholder));
  load(view, address);
}

void setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& address, const char* placeholderName) {
  if (!view) return;
  if (!alreadyAsked(*view, address)) {
    // By name, so that the view still tells which bundle picture it shows.
    if (placeholderName) view->setImageNamed(placeholderName);
    else view->setImage(nullptr);
  }
  load(view, address);
}

}  // namespace VQWebImage

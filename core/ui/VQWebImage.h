#pragma once
// The one way rows, items and headers show a picture from an address: the placeholder at once (none
// when not given), then the picture once it has arrived. A view given another record shows that
// record's picture or its placeholder, never the one it showed before: an empty address leaves the
// placeholder alone and drops a load for the view still on its way. Asking again for the address
// the view already asked for keeps what it shows (no placeholder flashes when a list reloads).
#include <memory>
#include <string>

#include "platform/gfx/Image.h"

namespace ui {
class ImageView;
}

namespace VQWebImage {

void setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& address, gfx::ImagePtr placeholder);
// The placeholder is the bundle picture of that name.
void setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& address,
              const char* placeholderName = nullptr);

}  // namespace VQWebImage

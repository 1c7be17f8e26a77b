#pragma once
// The client's shared pictures and the overlay composition (the image category of the platform image).
#include "platform/gfx/Image.h"

namespace VQImage {

// A list cover while the real one loads or when it is missing.
inline constexpr const char* kDefaultListCoverName = "Default_list-加载图片";
gfx::ImagePtr defaultListCoverImage();
// The image of the empty name: no image.
gfx::ImagePtr defaultAvatarImage();

// A new image (scale 1) of the base's size in points: the base drawn at its size, then the overlay
// at twice its size, centred ((W - 2w) / 2, (H - 2h) / 2, 2w, 2h). Detail pages put the play mark on a
// video cover so. No base gives nothing; no overlay gives the base alone redrawn.
gfx::ImagePtr addImage(const gfx::ImagePtr& overlay, const gfx::ImagePtr& base);

}  // namespace VQImage

#pragma once
// Images made from colours (the colour-to-image category of the platform image).
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

namespace VQColorToImage {

// A 1 × 1 image (scale 1) of the colour: button backgrounds per state, bar backgrounds.
gfx::ImagePtr createImageWithColor(const gfx::Color& color);

// An image of the receiver's size and scale whose opaque shape (the receiver's alpha) is painted in
// the colour, everything else transparent. The receiver is taken as shown (orientation applied); the
// result is upright. Nothing for no receiver.
gfx::ImagePtr imageMaskedWithColor(const gfx::ImagePtr& image, const gfx::Color& color);

}  // namespace VQColorToImage

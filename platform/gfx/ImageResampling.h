#pragma once
// Pictures made smaller for the place they are shown in: a list's thumbnail needs a few hundred
// pixels, not the 4 MB of a full-screen photo it was made from.
#include "platform/gfx/Image.h"

namespace gfx {

// The picture scaled down, keeping its proportions, to the smallest size that still covers
// `pixelWidth` × `pixelHeight` pixels when shown upright (the box is turned for a picture stored on
// its side); each pixel the average of the pixels it covers. The scale grows with it, so the
// picture's size in points stays the same. The picture itself when it is no bigger than that (or
// the box is empty).
ImagePtr scaledToCover(const ImagePtr& image, int pixelWidth, int pixelHeight);

}  // namespace gfx

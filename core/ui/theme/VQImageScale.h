#pragma once
// Upright copies, sub-images and redrawing to a size (the scaling category of the platform image).
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace VQImageScale {

// The upright copy: the bitmap turned by its orientation into a new bitmap of scale 1 with the up
// orientation (W × H pixels, or H × W for the left and right orientations). Every pixel moves as
// is: nothing is resampled. A 3000 × 2000 pixel photo of scale 2 becomes 3000 × 2000 points. A
// picture already up at scale 1 is answered as it is.
gfx::ImagePtr rotateFixImage(const gfx::ImagePtr& image);

// The part of the stored bitmap inside a rectangle of its pixels (made whole outwards, cut to the
// bitmap) as a new image of scale 1, up. Nothing when the rectangle misses the bitmap.
gfx::ImagePtr getSubImage(const gfx::ImagePtr& image, const gfx::Rect& pixels);

// Content modes of scaleToSize.
enum ScaleMode { kScaleFit = 0, kScaleFill = 1, kScaleFitShrinkCanvas = 2, kScaleFillGrowCanvas = 3 };

// The image redrawn (orientation applied) scaled by s and centred on a new canvas of scale 1, for a
// target size (tw, th) and the receiver's upright pixel size W × H, r = W / H:
//   0 fit:  s = min(tw / W, th / H), canvas tw × th
//   1 fill: s = max(tw / W, th / H), canvas tw × th, the overflow cut off
//   2 fit, canvas shrunk: tw / th > r ? canvas th·r × th, s = th / H : canvas tw × tw / r, s = tw / W
//   3 fill, canvas grown: tw / th < r ? canvas th·r × th, s = th / H : canvas tw × tw / r, s = tw / W
// Any other mode, no image or an empty target gives nothing.
gfx::ImagePtr scaleToSize(const gfx::ImagePtr& image, gfx::Size size, int contentMode);

}  // namespace VQImageScale

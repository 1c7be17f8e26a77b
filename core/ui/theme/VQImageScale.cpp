/*
 * Three independent image operations. rotateFixImage moves raw RGBA pixels to undo the
 * orientation, getSubImage copies the rows of a pixel rectangle, and scaleToSize draws the image
 * centred at a computed scale onto a new canvas. The first two index the stored bitmap as four
 * bytes per pixel, row after row, and each image they produce is up at scale 1.
 */
#include "core/ui/theme/VQImageScale.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/BitmapContext.h"

namespace VQImageScale {

gfx::ImagePtr rotateFixImage(const gfx::ImagePtr& image) {
  if (!image) return nullptr;
  // Already upright at scale 1: the copy would be the same picture (pictures never change).
  if (image->orientation() == gfx::ImageOrientation::Up && image->scale() == 1) return image;
  const int W = image->pixelWidth(), H = image->pixelHeight();
  const bool transposed = image->isTransposed();
  // A transposed picture swaps width and height in the output; e.g. a 4000 × 3000 stored bitmap
  // becomes 3000 × 4000.
  const int outW = transposed ? H : W, outH = transposed ? W : H;
  // W × H equals outW × outH, so the same byte count serves either shape.
  std::vector<uint8_t> out(size_t(W) * H * 4);
  const std::span<const uint8_t> in = image->rgba();
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // Where the stored pixel (x, y) lands when the picture is turned upright.
      int u = x, v = y;
      switch (image->orientation()) {
        case gfx::ImageOrientation::Up: break;
        case gfx::ImageOrientation::Down: u = W - 1 - x, v = H - 1 - y; break;
        case gfx::ImageOrientation::Left: u = y, v = W - 1 - x; break;
        case gfx::ImageOrientation::Right: u = H - 1 - y, v = x; break;
        case gfx::ImageOrientation::UpMirrored: u = W - 1 - x, v = y; break;
        case gfx::ImageOrientation::DownMirrored: u = x, v = H - 1 - y; break;
        case gfx::ImageOrientation::LeftMirrored: u = y, v = x; break;
        case gfx::ImageOrientation::RightMirrored: u = H - 1 - y, v = W - 1 - x; break;
      }
      // The source offset uses the stored width W, while the destination offset uses outW, so
      // output rows are laid out at the upright width.
      std::copy_n(&in[(size_t(y) * W + x) * 4], 4, &out[(size_t(v) * outW + u) * 4]);
    }
  }
  return gfx::Image::make(outW, outH, std::move(out), 1, gfx::ImageOrientation::Up);
}

gfx::ImagePtr getSubImage(const gfx::ImagePtr& image, const gfx::Rect& pixels) {
  if (!image) return nullptr;
  gfx::Rect bitmap{0, 0, double(image->pixelWidth()), double(image->pixelHeight())};
  // Widening to whole pixels happens before the intersection, so every row the loop copies lies
  // inside the bitmap.
  gfx::Rect part = pixels.integral().intersection(bitmap);
  if (part.isEmpty()) return nullptr;
  const int x0 = int(part.x()), y0 = int(part.y()), w = int(part.width()), h = int(part.height());
  std::vector<uint8_t> out(size_t(w) * h * 4);
  const std::span<const uint8_t> in = image->rgba();
  for (int y = 0; y < h; ++y) {
    // Each row of w pixels is contiguous in both buffers, so one copy per row is enough; e.g. x0 =
    // 10 and y0 = 5 in a 100-pixel-wide bitmap start at byte (5 · 100 + 10) · 4 = 2040.
    std::copy_n(&in[(size_t(y0 + y) * image->pixelWidth() + x0) * 4], size_t(w) * 4, &out[size_t(y) * w * 4]);
  }
  return gfx::Image::make(w, h, std::move(out), 1, gfx::ImageOrientation::Up);
}

gfx::ImagePtr scaleToSize(const gfx::ImagePtr& image, gfx::Size size, int contentMode) {
  // A zero-pixel side would make r = W / H undefined, so such an image is rejected before any
  // division.
  if (!image || image->pixelWidth() == 0 || image->pixelHeight() == 0) return nullptr;
  // The negated comparisons also reject NaN sizes.
  if (!(size.width > 0) || !(size.height > 0)) return nullptr;
  // The upright pixel size: a photo turned by its orientation is not squashed into the stored
  // bitmap's proportions.
  const double W = image->isTransposed() ? image->pixelHeight() : image->pixelWidth();
  const double H = image->isTransposed() ? image->pixelWidth() : image->pixelHeight();
  const double tw = size.width, th = size.height, r = W / H;
  gfx::Size canvas{tw, th};
  double s = 0;
  switch (contentMode) {
    case kScaleFit: s = std::min(tw / W, th / H); break;
    case kScaleFill: s = std::max(tw / W, th / H); break;
    case kScaleFitShrinkCanvas:
      // Example: a 400 × 200 image (r = 2) aimed at 300 × 300 has tw / th = 1, not above 2, so the
      // canvas becomes 300 × 150 at s = 0.75.
      if (tw / th > r) canvas = {th * r, th}, s = th / H;
      else canvas = {tw, tw / r}, s = tw / W;
      break;
    case kScaleFillGrowCanvas:
      // The same 400 × 200 image and 300 × 300 target: 1 < 2, so the canvas grows to 600 × 300 at
      // s = 1.5.
      if (tw / th < r) canvas = {th * r, th}, s = th / H;
      else canvas = {tw, tw / r}, s = tw / W;
      break;
    default: return nullptr;
  }
  gfx::BitmapContext context(canvas, 1);
  const double w = W * s, h = H * s;
  // In fill mode the offsets go negative and the overflow falls equally off both sides; e.g. 400 ×
  // 200 into 300 × 300 gives s = 1.5, w = 600 and x = -150.
  context.drawImage(image, {(canvas.width - w) / 2, (canvas.height - h) / 2, w, h});
  return context.makeImage();
}

}  // namespace VQImageScale

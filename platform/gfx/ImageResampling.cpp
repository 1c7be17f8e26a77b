/*
 * Shrinks a bitmap just enough to still cover a requested pixel box, never enlarging it.
 * scaledToCover picks the factor and target size, then averageDown box-filters the stored bitmap
 * into a new packed RGBA buffer. The new scale keeps the image's size in points. When no shrink is
 * needed, the same shared image comes back.
 */
#include "platform/gfx/ImageResampling.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// Rounds to nearest and clamps to 0...255, so float error cannot wrap a channel.
uint8_t channel(double value) { return uint8_t(std::clamp(std::lround(value), 0L, 255L)); }

// Box filter: destination pixel (x, y) averages the source rectangle it covers, the partly covered
// source pixels at its edges weighted by how much of them it covers, the colours also by their alpha
// (a transparent pixel's colour does not bleed into its neighbours).
std::unique_ptr<uint8_t[]> averageDown(std::span<const uint8_t> source, int width, int height, int toWidth,
                                       int toHeight) {
  // Zero-initialised with make_unique.
  auto out = std::make_unique<uint8_t[]>(size_t(toWidth) * size_t(toHeight) * 4);
  const double stepX = double(width) / toWidth;
  const double stepY = double(height) / toHeight;
  // One destination row's sums at a time: colour × weight × alpha for R, G and B, and weight ×
  // alpha in slot 3.
  std::vector<double> sums(size_t(toWidth) * 4);
  for (int y = 0; y < toHeight; ++y) {
    std::fill(sums.begin(), sums.end(), 0.0);
    const double top = y * stepY, bottom = std::min(double(height), top + stepY);
    for (int sy = int(top); sy < int(std::ceil(bottom)); ++sy) {
      // The vertical share of source row sy inside the destination pixel, between 0 and 1.
      const double wy = std::min(bottom, sy + 1.0) - std::max(top, double(sy));
      const uint8_t* row = source.data() + size_t(sy) * size_t(width) * 4;
      for (int x = 0; x < toWidth; ++x) {
        const double left = x * stepX, right = std::min(double(width), left + stepX);
        double* sum = &sums[size_t(x) * 4];
        for (int sx = int(left); sx < int(std::ceil(right)); ++sx) {
          const double w = wy * (std::min(right, sx + 1.0) - std::max(left, double(sx)));
          const uint8_t* p = row + size_t(sx) * 4;
          const double wa = w * p[3];
          for (int c = 0; c < 3; ++c) sum[c] += wa * p[c];
          sum[3] += wa;
        }
      }
    }
    const double area = stepX * stepY;
    uint8_t* target = out.get() + size_t(y) * size_t(toWidth) * 4;
    for (int x = 0; x < toWidth; ++x) {
      const double* sum = &sums[size_t(x) * 4];
      uint8_t* pixel = target + size_t(x) * 4;
      // Dividing by the alpha-weighted total gives the colour of the covered pixels only. A fully
      // transparent area gets colour 0.
      for (int c = 0; c < 3; ++c) pixel[c] = sum[3] > 0 ? channel(sum[c] / sum[3]) : 0;
      // Alpha is the coverage-weighted mean. With no rounding error, the full footprint weights
      // sum to stepX × stepY.
      pixel[3] = channel(sum[3] / area);
    }
  }
  return out;
}

}  // namespace

ImagePtr scaledToCover(const ImagePtr& image, int pixelWidth, int pixelHeight) {
  if (!image || pixelWidth <= 0 || pixelHeight <= 0) return image;
  // The requested box is in shown orientation, but the bitmap is stored unturned.
  if (image->isTransposed()) std::swap(pixelWidth, pixelHeight);
  const int width = image->pixelWidth(), height = image->pixelHeight();
  // The larger ratio, so both sides still cover. For example, 1000 × 500 into 200 × 200 gives
  // max(0.2, 0.4) = 0.4, so the result is 400 × 200.
  const double factor = std::max(double(pixelWidth) / width, double(pixelHeight) / height);
  if (factor >= 1) return image;
  const int toWidth = std::clamp(int(std::ceil(width * factor)), 1, width);
  const int toHeight = std::clamp(int(std::ceil(height * factor)), 1, height);
  if (toWidth == width && toHeight == height) return image;
  auto pixels = averageDown(image->rgba(), width, height, toWidth, toHeight);
  // Scale × toWidth / width keeps the point size. For example, scale 2 with 1000 → 400 pixels
  // gives 0.8, still 500 points wide.
  return std::make_shared<const Image>(toWidth, toHeight, std::move(pixels), image->scale() * toWidth / width,
                                       image->orientation());
}

}  // namespace gfx

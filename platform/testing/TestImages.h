#pragma once
// Small pictures whose pixels can be told apart, for the tests that turn, scale and draw images.
#include <cstdint>
#include <vector>

#include "platform/gfx/Image.h"

namespace testing_support {

// A 4 × 2 picture whose pixels are numbered 1...8 in the red channel, row by row.
inline gfx::ImagePtr numberedImage(gfx::ImageOrientation orientation, double scale = 1) {
  std::vector<uint8_t> rgba;
  for (int i = 1; i <= 8; ++i) rgba.insert(rgba.end(), {uint8_t(i), 0, 0, 255});
  return gfx::Image::make(4, 2, rgba, scale, orientation);
}

// The red channel of every pixel, row by row: where numberedImage's pixels went.
inline std::vector<std::vector<int>> redChannel(const gfx::ImagePtr& image) {
  std::vector<std::vector<int>> rows(image->pixelHeight());
  for (int y = 0; y < image->pixelHeight(); ++y) {
    for (int x = 0; x < image->pixelWidth(); ++x) rows[y].push_back(image->pixelAt(x, y).r);
  }
  return rows;
}

}  // namespace testing_support

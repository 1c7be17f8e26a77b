#pragma once
// What a view draws, for the tests that check how a screen looks: a picture of the view, the pixels
// of a rectangle given in points that pass a test, and a one-colour picture served by the test
// server for rows that load one.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/testing/TestServer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"

namespace drawn {

// Two pixels per point: hairlines of half a point come out whole.
constexpr double kScale = 2;

inline gfx::ImagePtr picture(ui::View& view) { return ui::Renderer::render(view, kScale); }

// The pixels of the rectangle (in the picture's points) for which `test` holds.
inline size_t count(const gfx::Image& image, const gfx::Rect& points, const std::function<bool(gfx::Pixel)>& test) {
  const double scale = image.scale();
  const int x0 = std::max(0, int(std::floor(points.minX() * scale)));
  const int y0 = std::max(0, int(std::floor(points.minY() * scale)));
  const int x1 = std::min(image.pixelWidth(), int(std::ceil(points.maxX() * scale)));
  const int y1 = std::min(image.pixelHeight(), int(std::ceil(points.maxY() * scale)));
  size_t n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += test(image.pixelAt(x, y)) ? 1 : 0;
  }
  return n;
}

// Within a few steps of the colour in each channel (drawn edges blend a little).
inline std::function<bool(gfx::Pixel)> near(const gfx::Color& colour, int tolerance = 24) {
  const int r = colour.red8(), g = colour.green8(), b = colour.blue8();
  return [=](gfx::Pixel p) {
    return p.a > 128 && std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
           std::abs(p.b - b) <= tolerance;
  };
}

// The ink of text and icons: clearly darker than the light backgrounds of the screens.
inline bool dark(gfx::Pixel p) { return p.a > 128 && p.r + p.g + p.b < 3 * 160; }

// Serves a picture of one colour at the path and answers its address.
inline std::string servePicture(testing_support::TestServer& server, const std::string& path, const gfx::Color& colour) {
  const auto png = gfx::Image::filled(8, 8, colour)->pngData();
  server.reply(path, testing_support::Reply::text(std::string(png.begin(), png.end()), "image/png"));
  return server.url() + path;
}

}  // namespace drawn

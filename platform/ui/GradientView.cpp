/*
 * Paints a linear gradient as one-point strips. For each strip's centre, colorAt projects the
 * point onto the start-to-end line and interpolates between the two stops around it.
 */
#include "platform/ui/GradientView.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/DrawingContext.h"

namespace ui {

namespace {

gfx::Color mix(const gfx::Color& a, const gfx::Color& b, double t) {
  // t runs from 0 (all a) to 1 (all b).
  auto lerp = [t](double x, double y) { return x + (y - x) * t; };
  return gfx::Color::rgba(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                          lerp(a.alpha(), b.alpha()));
}

}  // namespace

GradientView::GradientView(const gfx::Rect& frame) : View(frame) { setOpaque(false); }

gfx::Color GradientView::colorAt(gfx::Point point) const {
  if (colors.empty()) return gfx::Color::clearColor();
  if (colors.size() == 1) return colors.front();
  const gfx::Rect b = bounds();
  // A zero-size bounds divides by 1 instead of 0.
  const double w = b.width() > 0 ? b.width() : 1, h = b.height() > 0 ? b.height() : 1;
  // Position along the gradient line, 0 at the start point and 1 at the end point.
  const double ux = (point.x - b.x()) / w, uy = (point.y - b.y()) / h;
  const double dx = endPoint.x - startPoint.x, dy = endPoint.y - startPoint.y;
  const double length2 = dx * dx + dy * dy;
  // Projection onto the line: with the default start (0.5, 0) and end (0.5, 1), a point 25 down in
  // a 100-high view gives uy = 0.25, dx = 0, dy = 1, t = 0.25. Equal start and end points give t =
  // 0, the first colour.
  const double t = length2 > 0 ? ((ux - startPoint.x) * dx + (uy - startPoint.y) * dy) / length2 : 0;

  std::vector<double> stops;
  for (size_t i = 0; i < colors.size(); ++i) {
    // Colours past the last location are spaced by index; three colours with no locations give
    // stops 0, 0.5 and 1.
    stops.push_back(i < locations.size() ? double(locations[i]) : double(i) / double(colors.size() - 1));
  }
  if (t <= stops.front()) return colors.front();
  if (t >= stops.back()) return colors.back();
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i]) {
      const double span = stops[i] - stops[i - 1];
      // Two stops at the same place give the later colour.
      return mix(colors[i - 1], colors[i], span > 0 ? (t - stops[i - 1]) / span : 1);
    }
  }
  return colors.back();
}

void GradientView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  // One-point strips along the longer direction of the gradient line.
  const gfx::Rect b = bounds();
  // A diagonal with equal extents takes vertical strips, one per x, across the width.
  const bool horizontal = std::abs(endPoint.x - startPoint.x) >= std::abs(endPoint.y - startPoint.y);
  // Rounded up, so a fractional size is covered by a last strip that may run past the bounds.
  const int steps = int(std::ceil(horizontal ? b.width() : b.height()));
  for (int i = 0; i < steps; ++i) {
    const gfx::Rect strip = horizontal ? gfx::Rect{b.x() + i, b.y(), 1, b.height()} : gfx::Rect{b.x(), b.y() + i, b.width(), 1};
    context.setFillColor(colorAt(strip.center()));
    context.fillRect(strip);
  }
}

}  // namespace ui

/*
 * Builds paths as a flat list of elements. The shape factories are made from the chaining
 * builders, each of which appends one element and returns the path. bounds() folds every element's
 * points into one box in a single walk.
 */
#include "platform/gfx/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfx {

Path Path::rect(const Rect& r) {
  Path p;
  // Corners run clockwise on screen from the top-left; close() supplies the left side.
  p.moveTo({r.minX(), r.minY()}).lineTo({r.maxX(), r.minY()}).lineTo({r.maxX(), r.maxY()}).lineTo({r.minX(), r.maxY()});
  return p.close();
}

Path Path::ellipse(const Rect& r) {
  // Four cubic quarters; kappa places the control points of a circle's quarter.
  constexpr double kappa = 0.5522847498307936;
  double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
  double ox = rx * kappa, oy = ry * kappa;
  Path p;
  p.moveTo({cx + rx, cy});
  // Each quarter joins two axis points, its control points set along the end tangents at kappa
  // times the radius on that axis.
  p.curveTo({cx, cy + ry}, {cx + rx, cy + oy}, {cx + ox, cy + ry});
  p.curveTo({cx - rx, cy}, {cx - ox, cy + ry}, {cx - rx, cy + oy});
  p.curveTo({cx, cy - ry}, {cx - rx, cy - oy}, {cx - ox, cy - ry});
  p.curveTo({cx + rx, cy}, {cx + ox, cy - ry}, {cx + rx, cy - oy});
  return p.close();
}

Path Path::roundedRect(const Rect& r, double cornerRadius) {
  // The radius stays between zero and half the shorter side: a 100 × 40 rect asked for 30 gets 20,
  // giving fully round ends.
  double radius = std::clamp(cornerRadius, 0.0, std::min(r.width(), r.height()) / 2);
  if (radius <= 0) return rect(r);
  constexpr double pi = std::numbers::pi;
  Path p;
  p.moveTo({r.minX() + radius, r.minY()});
  // There is no lineTo between corners: addArc joins from the current point, so the straight edges
  // come from those joins.
  p.addArc({r.maxX() - radius, r.minY() + radius}, radius, -pi / 2, 0, true);
  p.addArc({r.maxX() - radius, r.maxY() - radius}, radius, 0, pi / 2, true);
  p.addArc({r.minX() + radius, r.maxY() - radius}, radius, pi / 2, pi, true);
  p.addArc({r.minX() + radius, r.minY() + radius}, radius, pi, 3 * pi / 2, true);
  return p.close();
}

Path Path::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
  return Path().addArc(center, radius, startAngle, endAngle, clockwise);
}

Path& Path::moveTo(Point p) {
  elements_.push_back({Op::MoveTo, p, {}, {}});
  return *this;
}

Path& Path::lineTo(Point p) {
  elements_.push_back({Op::LineTo, p, {}, {}});
  return *this;
}

Path& Path::quadCurveTo(Point end, Point control) {
  elements_.push_back({Op::QuadCurveTo, end, control, {}});
  return *this;
}

Path& Path::curveTo(Point end, Point control1, Point control2) {
  elements_.push_back({Op::CurveTo, end, control1, control2});
  return *this;
}

Path& Path::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
  Element e{Op::Arc, center, {}, {}};
  e.radius = radius, e.startAngle = startAngle, e.endAngle = endAngle, e.clockwise = clockwise;
  elements_.push_back(e);
  return *this;
}

Path& Path::close() {
  elements_.push_back({Op::Close, {}, {}, {}});
  return *this;
}

Path& Path::append(const Path& other) {
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  return *this;
}

Rect Path::bounds() const {
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  auto add = [&](Point p) {
    if (!any) {
      x0 = x1 = p.x, y0 = y1 = p.y, any = true;
    } else {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  };
  for (const Element& e : elements_) {
    switch (e.op) {
      case Op::MoveTo:
      case Op::LineTo:
        add(e.point);
        break;
      case Op::QuadCurveTo:
        add(e.point), add(e.control1);
        break;
      case Op::CurveTo:
        add(e.point), add(e.control1), add(e.control2);
        break;
      case Op::Arc: {
        auto at = [&](double a) { return Point{e.point.x + e.radius * std::cos(a), e.point.y + e.radius * std::sin(a)}; };
        add(at(e.startAngle));
        add(at(e.endAngle));
        // The extremes at multiples of a quarter turn that the sweep passes.
        double from = e.clockwise ? e.startAngle : e.endAngle;
        double to = e.clockwise ? e.endAngle : e.startAngle;
        while (to < from) to += 2 * std::numbers::pi;
        double q = std::ceil(from / (std::numbers::pi / 2)) * (std::numbers::pi / 2);
        for (; q <= to; q += std::numbers::pi / 2) add(at(q));
        break;
      }
      case Op::Close:
        break;
    }
  }
  // A path without points, such as an empty one, gives a zero box at the origin.
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace gfx

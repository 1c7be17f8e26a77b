/*
 * Interpolates and prints the values an animation carries. interpolate dispatches on the kind the
 * variant holds. Numbers, points, sizes, rectangles and colours mix each component linearly. Plane
 * transforms are split by partsOf into scale, angle, shear and move, mixed part by part and
 * rebuilt by mixTransforms; 3-D transforms that keep z take the same path, and the rest mix their
 * sixteen entries. describe turns each kind into short text, with numbers formatted by number.
 */
#include "platform/ui/AnimationValue.h"

#include <cmath>
#include <cstdio>

namespace ui {
namespace {

// Linear mix: t = 0 gives a and t = 1 gives b, and t = 0.25 between 0 and 8 gives 2. A t outside
// 0...1 extrapolates.
double mix(double a, double b, double t) { return a + (b - a) * t; }

// A plane transform as a scale along x, a rotation, a shear and a scale along y, then a move: rows
// (a, b) = sx (cos, sin) and (c, d) = shear (cos, sin) + sy (-sin, cos). Mixing these parts turns a
// rotation through its angles (a half turn passes a quarter turn) instead of squashing the matrix.
struct PlaneParts {
  double sx = 1, angle = 0, shear = 0, sy = 1, tx = 0, ty = 0;
};

// Inverts the row form above. sx is the length of row (a, b) and angle its direction; projecting
// row (c, d) onto the rotated axes gives shear and sy. A zero first row has no direction, so angle
// is 0. Example: a quarter turn (0, 1, -1, 0) gives sx 1, angle pi/2, shear 0, sy 1.
PlaneParts partsOf(const gfx::AffineTransform& m) {
  PlaneParts p;
  p.sx = std::hypot(m.a, m.b);
  p.angle = p.sx > 0 ? std::atan2(m.b, m.a) : 0;
  const double cos = std::cos(p.angle), sin = std::sin(p.angle);
  p.shear = m.c * cos + m.d * sin;
  p.sy = m.d * cos - m.c * sin;
  p.tx = m.tx;
  p.ty = m.ty;
  return p;
}

gfx::AffineTransform mixTransforms(const gfx::AffineTransform& from, const gfx::AffineTransform& to, double t) {
  // The ends return the inputs as they are, so no rounding from splitting and rebuilding shows at
  // t = 0 or t = 1.
  if (t == 0) return from;
  if (t == 1) return to;
  const PlaneParts a = partsOf(from), b = partsOf(to);
  const double sx = mix(a.sx, b.sx, t), angle = mix(a.angle, b.angle, t), shear = mix(a.shear, b.shear, t),
               sy = mix(a.sy, b.sy, t);
  const double cos = std::cos(angle), sin = std::sin(angle);
  // Rebuilds the matrix from the mixed parts with the row formulas of PlaneParts; the move is
  // mixed directly.
  return {sx * cos, sx * sin, shear * cos - sy * sin, shear * sin + sy * cos, mix(a.tx, b.tx, t), mix(a.ty, b.ty, t)};
}

// %g keeps at most six significant digits and drops trailing zeros, so 1.0 prints as 1 and 0.25 as
// 0.25; its longest output fits the 32-byte buffer.
std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

}  // namespace

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t) {
  // Different kinds have no common components, so the value stays at from until t reaches 1 and
  // then jumps to to.
  if (from.index() != to.index()) return t < 1 ? from : to;
  return std::visit(
      [&](const auto& a) -> AnimationValue {
        using T = std::decay_t<decltype(a)>;
        // std::get cannot fail here: the index check above guarantees that to holds the same kind
        // as from.
        const T& b = std::get<T>(to);
        if constexpr (std::is_same_v<T, std::monostate>) {
          return a;
        } else if constexpr (std::is_same_v<T, double>) {
          return mix(a, b, t);
        } else if constexpr (std::is_same_v<T, gfx::Point>) {
          return gfx::Point{mix(a.x, b.x, t), mix(a.y, b.y, t)};
        } else if constexpr (std::is_same_v<T, gfx::Size>) {
          return gfx::Size{mix(a.width, b.width, t), mix(a.height, b.height, t)};
        } else if constexpr (std::is_same_v<T, gfx::Rect>) {
          return gfx::Rect{mix(a.x(), b.x(), t), mix(a.y(), b.y(), t), mix(a.width(), b.width(), t),
                           mix(a.height(), b.height(), t)};
        } else if constexpr (std::is_same_v<T, gfx::Color>) {
          // Each channel mixes on its own, alpha included.
          return gfx::Color::rgba(mix(a.red(), b.red(), t), mix(a.green(), b.green(), t), mix(a.blue(), b.blue(), t),
                                  mix(a.alpha(), b.alpha(), t));
        } else if constexpr (std::is_same_v<T, gfx::AffineTransform>) {
          return mixTransforms(a, b, t);
        } else {
          // When both 3-D transforms keep z, they go through the plane parts, so a rotation turns
          // instead of squashing. Otherwise each of the 16 entries mixes linearly.
          if (a.isAffine() && b.isAffine()) return Transform3D::fromAffine(mixTransforms(a.affine(), b.affine(), t));
          Transform3D r;
          for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) r.m[i][j] = mix(a.m[i][j], b.m[i][j], t);
          return r;
        }
      },
      from);
}

std::string describe(const AnimationValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "none";
        } else if constexpr (std::is_same_v<T, double>) {
          return number(v);
        } else if constexpr (std::is_same_v<T, gfx::Point>) {
          return "(" + number(v.x) + ", " + number(v.y) + ")";
        } else if constexpr (std::is_same_v<T, gfx::Size>) {
          return number(v.width) + " x " + number(v.height);
        } else if constexpr (std::is_same_v<T, gfx::Rect>) {
          return "(" + number(v.x()) + ", " + number(v.y()) + ", " + number(v.width()) + ", " + number(v.height()) + ")";
        } else if constexpr (std::is_same_v<T, gfx::Color>) {
          return v.hexString();
        } else if constexpr (std::is_same_v<T, gfx::AffineTransform>) {
          return "[" + number(v.a) + " " + number(v.b) + " " + number(v.c) + " " + number(v.d) + " " + number(v.tx) +
                 " " + number(v.ty) + "]";
        } else {
          // A 3-D transform is summed up by its two scales only.
          return "transform3d[sx " + number(v.scaleX()) + " sy " + number(v.scaleY()) + "]";
        }
      },
      value);
}

}  // namespace ui

#pragma once
// A 4 × 4 transform of a layer (row-vector convention, like the affine transforms of gfx): scales,
// rotations about any axis and translations, as the layer animations of the screens use them.
#include <array>

#include "platform/gfx/Geometry.h"

namespace ui {

struct Transform3D {
  // m[row][column]; a point (x, y, z, 1) times the matrix.
  std::array<std::array<double, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

  static Transform3D identity() { return {}; }
  static Transform3D makeScale(double sx, double sy, double sz);
  static Transform3D makeTranslation(double tx, double ty, double tz);
  // Angle in radians about the axis (x, y, z); a zero axis gives the identity.
  static Transform3D makeRotation(double angle, double x, double y, double z);
  static Transform3D fromAffine(const gfx::AffineTransform& t);

  // This transform followed by `then`.
  Transform3D concat(const Transform3D& then) const;
  bool isIdentity() const { return *this == Transform3D{}; }
  // True when the transform keeps z and is a plain 2-D transform.
  bool isAffine() const;
  gfx::AffineTransform affine() const { return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]}; }
  // Scale along x and y (the lengths of the transformed unit vectors).
  double scaleX() const;
  double scaleY() const;

  friend bool operator==(const Transform3D&, const Transform3D&) = default;
};

}  // namespace ui

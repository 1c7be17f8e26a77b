/*
 * Builds and combines 4 × 4 row-vector transforms: the factories write into an identity matrix
 * (its diagonal, its bottom row or its upper 3 × 3 block), and concat multiplies two of them so
 * that the left one acts first.
 */
#include "platform/ui/Transform3D.h"

#include <cmath>

namespace ui {

Transform3D Transform3D::makeScale(double sx, double sy, double sz) {
  Transform3D t;
  t.m[0][0] = sx;
  t.m[1][1] = sy;
  t.m[2][2] = sz;
  return t;
}

Transform3D Transform3D::makeTranslation(double tx, double ty, double tz) {
  Transform3D t;
  t.m[3][0] = tx;
  t.m[3][1] = ty;
  t.m[3][2] = tz;
  return t;
}

Transform3D Transform3D::makeRotation(double angle, double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  // A zero-length axis has no direction, so the identity is returned instead of dividing by zero
  // below.
  if (length == 0) return {};
  // Normalising lets the axis have any length; (0, 0, 2) turns exactly as (0, 0, 1) does.
  x /= length;
  y /= length;
  z /= length;
  const double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
  Transform3D t;
  // Rodrigues' rotation, transposed for row vectors.
  t.m[0] = {c + x * x * k, x * y * k + z * s, x * z * k - y * s, 0};
  // The bottom row and fourth column stay those of the identity, so a rotation never translates.
  t.m[1] = {y * x * k - z * s, c + y * y * k, y * z * k + x * s, 0};
  t.m[2] = {z * x * k + y * s, z * y * k - x * s, c + z * z * k, 0};
  return t;
}

Transform3D Transform3D::fromAffine(const gfx::AffineTransform& a) {
  Transform3D t;
  t.m[0][0] = a.a;
  t.m[0][1] = a.b;
  t.m[1][0] = a.c;
  t.m[1][1] = a.d;
  // Translation lives in the bottom row because points are row vectors multiplied on the left.
  t.m[3][0] = a.tx;
  t.m[3][1] = a.ty;
  return t;
}

Transform3D Transform3D::concat(const Transform3D& then) const {
  // r = this × then; with row vectors a point meets this first, so a scale by 2 followed by a
  // translation of 10 maps x = 1 to 12.
  Transform3D r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[i][k] * then.m[k][j];
      r.m[i][j] = sum;
    }
  }
  return r;
}

bool Transform3D::isAffine() const {
  return m[0][2] == 0 && m[0][3] == 0 && m[1][2] == 0 && m[1][3] == 0 && m[2][0] == 0 && m[2][1] == 0 &&
         m[2][2] == 1 && m[2][3] == 0 && m[3][2] == 0 && m[3][3] == 1;
}

// Only the upper 3 × 3 row counts, so translation never changes the scale; a scale of 3 combined
// with any rotation still gives 3.
double Transform3D::scaleX() const { return std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1] + m[0][2] * m[0][2]); }
double Transform3D::scaleY() const { return std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1] + m[1][2] * m[1][2]); }

}  // namespace ui

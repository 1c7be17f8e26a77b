#include "core/login/DemoTransforms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DemoTransforms {

namespace {

constexpr size_t kRows = 20;
constexpr size_t kColumns = 50;

// The mesh keeps single-precision targets; the maths below mixes precisions on purpose so that the
// curtains come out exactly as the designed shape.
ui::MeshTransform curtain(double nx, double ny, bool byY, bool right) {
  auto mesh = ui::MeshTransform::identityMeshTransform(kRows, kColumns);
  mesh.mapVertices([nx, ny, byY, right](const ui::MeshVertex& vertex) {
    const float x = vertex.to.x;
    const float y = vertex.to.y;
    const float d = byY ? static_cast<float>(y - ny) : 0.f;
    const float bend = 0.25f * (1.f - std::exp(-10.f * d * d));
    const float threeXSquared = 3.f * x * x;
    const double depth =
        0.1 + static_cast<double>(0.1f) *
                  std::sin(-static_cast<double>(1.4f) * std::cos(2 * std::numbers::pi * threeXSquared)) * (1 - nx);
    const double spread = x * nx + bend * x * (1 - nx);
    const double newX = right ? 1 - spread : spread;
    return ui::MeshPoint3D{static_cast<float>(newX), y, static_cast<float>(depth)};
  });
  return mesh;
}

// A zero dimension would divide by zero; such a view shows nothing anyway.
double ratio(double value, double size) { return size != 0 ? value / size : 0; }

}  // namespace

ui::MeshTransform curtainMeshTransformAtPoint(gfx::Point point, gfx::Size boundsSize, bool byY) {
  const double nx = ratio(std::min(point.x, boundsSize.width), boundsSize.width);
  return curtain(nx, ratio(point.y, boundsSize.height), byY, false);
}

ui::MeshTransform rightCurtainMeshTransformAtPoint(gfx::Point point, gfx::Size boundsSize, bool byY) {
  const double nx = ratio(std::max(point.x, 0.0), boundsSize.width);
  return curtain(nx, ratio(point.y, boundsSize.height), byY, true);
}

}  // namespace DemoTransforms

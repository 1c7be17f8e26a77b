#pragma once
// A value an animation moves a property through: a number (alpha, a scale), a point (position,
// centre), a size, a rectangle (bounds, frame), a colour or a transform.
#include <optional>
#include <string>
#include <variant>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Transform3D.h"

namespace ui {

using AnimationValue = std::variant<std::monostate, double, gfx::Point, gfx::Size, gfx::Rect, gfx::Color,
                                    gfx::AffineTransform, Transform3D>;

// The value between `from` and `to` at progress t (0...1), component by component; values of
// different kinds jump at the end. Plane transforms (and 3-D ones that keep z) pass through their
// scales, rotation angles, shear and moves; other 3-D transforms interpolate their matrices linearly.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t);
// For logs and the console.
std::string describe(const AnimationValue& value);

}  // namespace ui

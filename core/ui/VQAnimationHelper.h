#pragma once
// The three layer animations of the like, collect and other small buttons. Each adds one animation
// to the view's layer.
#include <memory>

namespace ui {
class View;
}

class VQAnimationHelper {
 public:
  // "transform" through the uniform scales min, max, min, 1 at the key times 0, 0.2, 0.8, 1; fill
  // mode forwards; no key.
  static void addScaleAnimationToView(const std::shared_ptr<ui::View>& view, double maxValue, double minValue,
                                      double duration, float repeatCount);
  // A group under the key "group": "transform" through rotations of -pi/18, pi/4 and 0 about
  // (0, 0, -1) at 0, 0.3, 1 (fill mode forwards), and "position" from the frame's centre to 10 points
  // above it. The group has the duration; the repeat count is not applied.
  static void addLikeRotationAnimationToView(const std::shared_ptr<ui::View>& view, double duration,
                                             float repeatCount);
  // "transform" from no rotation to a half turn about the y axis at the key times 0 and 0.2; fill
  // mode removed; no key.
  static void addCollectionRotationAnimationToView(const std::shared_ptr<ui::View>& view, double duration,
                                                   float repeatCount);
};

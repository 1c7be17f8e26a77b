/*
 * Builds keyframe animations on a view's "transform" or "position" and adds them to its layer;
 * each function returns at once for a null view.
 */
#include "core/ui/VQAnimationHelper.h"

#include <numbers>

#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transform3D.h"
#include "platform/ui/View.h"

namespace {

// Scales x and y alike and leaves z at 1.
ui::AnimationValue uniformScale(double scale) { return ui::Transform3D::makeScale(scale, scale, 1); }

}  // namespace

void VQAnimationHelper::addScaleAnimationToView(const std::shared_ptr<ui::View>& view, double maxValue,
                                                double minValue, double duration, float repeatCount) {
  if (!view) return;
  auto animation = ui::KeyframeAnimation::make(
      "transform", {uniformScale(minValue), uniformScale(maxValue), uniformScale(minValue), uniformScale(1)},
      {0, 0.2, 0.8, 1}, duration);
  animation->fillMode = ui::FillMode::Forwards;
  animation->timingFunction = ui::TimingFunction::Linear;  // keyframes are paced evenly
  animation->repeatCount = repeatCount;
  view->layer().addAnimation(animation);
}

void VQAnimationHelper::addLikeRotationAnimationToView(const std::shared_ptr<ui::View>& view, double duration,
                                                       float /*repeatCount: the group runs once*/) {
  if (!view) return;
  using std::numbers::pi;
  auto rotation = ui::KeyframeAnimation::make(
      "transform",
      {ui::Transform3D::makeRotation(-pi / 18, 0, 0, -1), ui::Transform3D::makeRotation(pi / 4, 0, 0, -1),
       ui::Transform3D::makeRotation(0, 0, 0, -1)},
      {0, 0.3, 1}, 0);
  rotation->fillMode = ui::FillMode::Forwards;
  rotation->timingFunction = ui::TimingFunction::Linear;

  const gfx::Point center = view->frame().center();
  auto position = ui::KeyframeAnimation::make("position", {}, {}, 0);
  // Moves up 10 points from the frame's centre as it is when this is called.
  position->path = {center, {center.x, center.y - 10}};
  position->autoreverses = false;

  auto group = ui::AnimationGroup::make({rotation, position}, duration);
  view->layer().addAnimation(group, "group");
}

void VQAnimationHelper::addCollectionRotationAnimationToView(const std::shared_ptr<ui::View>& view,
                                                             double duration, float repeatCount) {
  if (!view) return;
  auto animation = ui::KeyframeAnimation::make(
      "transform", {ui::Transform3D::identity(), ui::Transform3D::makeRotation(std::numbers::pi, 0, 1, 0)},
      {0, 0.2}, duration);
  // Reaches the half turn at 0.2 of the duration. Because the fill mode is removed, the layer
  // shows its own transform again once the animation ends.
  animation->fillMode = ui::FillMode::Removed;
  animation->timingFunction = ui::TimingFunction::Linear;
  animation->repeatCount = repeatCount;
  view->layer().addAnimation(animation);
}

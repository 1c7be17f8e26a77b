/*
 * Samples the layer animations that VQAnimationHelper adds to a view by advancing the main run
 * loop and reading presentation values. It also checks the border-colour setters that take a
 * platform colour.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "core/ui/RXXibConfiguration.h"
#include "core/ui/VQAnimationHelper.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace {

// Reads the transform the layer shows at the current time; with no animated value the view is
// untransformed, so identity is returned.
ui::Transform3D transformAt(const ui::View& view) {
  auto value = view.layer().presentationValue("transform");
  return value ? std::get<ui::Transform3D>(*value) : ui::Transform3D::identity();
}

}  // namespace

TEST(VQAnimationHelperTest, ScaleAnimationPassesMinMaxMinOneAndStays) {
  auto view = std::make_shared<ui::View>(gfx::Rect{0, 0, 40, 40});
  // The call must add a single animation, checked through the one key.
  VQAnimationHelper::addScaleAnimationToView(view, 1.8, 0.7, 0.6, 1);
  ASSERT_EQ(view->layer().animationKeys().size(), 1u);
  struct Case {
    double time, scale;
  } cases[] = {{0, 0.7}, {0.12, 1.8}, {0.48, 0.7}};
  // Each step advances by the gap since the previous sample, so the case times are absolute: the
  // largest scale at 0.12 s, back to the smallest by 0.48 s.
  double now = 0;
  for (const auto& c : cases) {
    base::RunLoop::main().advance(c.time - now);
    now = c.time;
    EXPECT_NEAR(transformAt(*view).scaleX(), c.scale, 1e-4) << c.time;
    EXPECT_NEAR(transformAt(*view).scaleY(), c.scale, 1e-4) << c.time;
    // Only x and y are scaled; the z diagonal stays 1.
    EXPECT_NEAR(transformAt(*view).m[2][2], 1, 1e-9);
  }
}

TEST(VQAnimationHelperTest, LikeAndCollectAnimations) {
  auto like = std::make_shared<ui::View>(gfx::Rect{10, 10, 20, 20});
  VQAnimationHelper::addLikeRotationAnimationToView(like, 0.5, 3);
  // The like animation is a group stored under the key group, carrying the duration passed in.
  auto group = std::dynamic_pointer_cast<const ui::AnimationGroup>(like->layer().animationForKey("group"));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->duration, 0.5);
  EXPECT_EQ(group->repeatCount, 0);  // the repeat count is not applied
  auto position = like->layer().presentationValue("position");
  ASSERT_TRUE(position);
  // The position sampled is the centre of {10, 10, 20, 20}, that is (20, 20).
  EXPECT_EQ(std::get<gfx::Point>(*position), (gfx::Point{20, 20}));

  auto collect = std::make_shared<ui::View>(gfx::Rect{0, 0, 20, 20});
  VQAnimationHelper::addCollectionRotationAnimationToView(collect, 1.5, 1);
  base::RunLoop::main().advance(0.3);  // past the key time 0.2 of 1.5 s
  EXPECT_NEAR(transformAt(*collect).m[0][0], -1, 1e-6);  // a half turn about y mirrors x
  base::RunLoop::main().advance(2);
  EXPECT_TRUE(collect->layer().animationKeys().empty());  // fill mode removed
}

TEST(VQAnimationHelperTest, BorderColourFromAPlatformColour) {
  ui::View view;
  // The RXXibConfiguration pair round-trips through the layer, and setBorderColorFromUIColor
  // writes the layer's borderColor directly.
  RXXibConfiguration::setBorderUIColor(view.layer(), gfx::Color::redColor());
  EXPECT_EQ(RXXibConfiguration::borderUIColor(view.layer()), gfx::Color::redColor());
  AddUIColor::setBorderColorFromUIColor(view.layer(), gfx::Color::blueColor());
  EXPECT_EQ(view.layer().borderColor, gfx::Color::blueColor());
}

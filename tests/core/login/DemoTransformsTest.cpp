// The curtain meshes and the mesh-transform view that shows them.
#include "core/login/DemoTransforms.h"

#include <gtest/gtest.h>

#include "platform/base/RunLoop.h"
#include "platform/ui/Animator.h"
#include "platform/ui/MeshTransformView.h"

namespace {

// With a width of 400, a point's x divided by 400 is the fraction of the width that the mesh
// extents are given in.
const gfx::Size kSize{400, 600};

TEST(DemoTransformsTest, StraightCurtainsSpanFromTheirEdgeToThePoint) {
  const auto left = DemoTransforms::curtainMeshTransformAtPoint({200, 300}, kSize, false);
  // 20 rows by 50 columns have 21 × 51 grid corners, one vertex each.
  EXPECT_EQ(left.rows(), 20u);
  EXPECT_EQ(left.columns(), 50u);
  ASSERT_EQ(left.vertices().size(), 21u * 51u);
  EXPECT_FLOAT_EQ(left.horizontalExtent().first, 0);
  // A point at x 200 of 400 gives a left curtain from 0 to 200/400 = 0.5.
  EXPECT_FLOAT_EQ(left.horizontalExtent().second, 0.5);

  // The right curtain at the centre + 20 points starts 20 points left of the centre: they overlap.
  const auto right = DemoTransforms::rightCurtainMeshTransformAtPoint({220, 300}, kSize, false);
  // The right curtain is mirrored: x 220 lies 180 from the right edge, so it starts at 1 − 180/400
  // = 0.45, left of the left curtain's 0.5.
  EXPECT_NEAR(right.horizontalExtent().first, (200.0 - 20) / 400, 1e-6);
  EXPECT_FLOAT_EQ(right.horizontalExtent().second, 1);
  // A straight curtain moves no vertex vertically.
  for (const auto& v : left.vertices()) EXPECT_EQ(v.to.y, v.from.y);
}

TEST(DemoTransformsTest, PointAtTheRightEdgeCoversEverythingAtDepthOneTenth) {
  // A point beyond the edge counts as the edge.
  const auto left = DemoTransforms::curtainMeshTransformAtPoint({900, 300}, kSize, false);
  for (const auto& v : left.vertices()) {
    EXPECT_FLOAT_EQ(v.to.x, static_cast<float>(v.from.x));
    EXPECT_FLOAT_EQ(v.to.z, 0.1f);
  }
}

TEST(DemoTransformsTest, GatheredCurtainIsPinchedAtTheHeightAndAtMostAQuarterWide) {
  // 0.5 of a height of 600 is y 300, which falls on row 10 of the 20 rows.
  const double pinch = 0.5;  // row 10 of 20
  const auto left = DemoTransforms::curtainMeshTransformAtPoint({0, kSize.height * pinch}, kSize, true);
  const auto right = DemoTransforms::rightCurtainMeshTransformAtPoint({0, kSize.height * pinch}, kSize, true);
  for (size_t c = 0; c <= left.columns(); ++c) {
    // At the pinch row, every column of the left curtain is drawn to x 0 and every column of the
    // right one to x 1.
    EXPECT_FLOAT_EQ(left.vertexAt(10, c).to.x, 0) << c;
    EXPECT_FLOAT_EQ(right.vertexAt(10, c).to.x, 1) << c;
  }
  EXPECT_LE(left.horizontalExtent().second, 0.25);
  EXPECT_GE(right.horizontalExtent().first, 0.75);
  // At row 0, the last column spreads past 0.2, so the pinch narrows only around its own height.
  EXPECT_GT(left.vertexAt(0, 50).to.x, 0.2);  // the top spreads out again
}

TEST(MeshTransformViewTest, MeshSetInsideAViewAnimationAnimates) {
  auto view = ui::MeshTransformView::make({0, 0, 400, 600});
  const auto open = DemoTransforms::curtainMeshTransformAtPoint({0, 360}, view->bounds().size, true);
  const auto closed = DemoTransforms::curtainMeshTransformAtPoint({200, 300}, view->bounds().size, false);
  view->setMeshTransform(open);
  EXPECT_EQ(view->presentationMeshTransform(), open);

  // Inside the animation block, the model value switches to closed at once, while the presentation
  // value moves between the two meshes.
  auto animation = ui::View::animate(1.2, [&] { view->setMeshTransform(closed); });
  ASSERT_TRUE(animation);
  EXPECT_NE(animation->changeOf(view.get(), "meshTransform"), nullptr);
  EXPECT_EQ(view->meshTransform(), closed);

  // 0.6 s is half of the 1.2 s animation, so the shown mesh is neither the open nor the closed
  // one.
  base::RunLoop::main().advance(0.6);
  const auto halfway = view->presentationMeshTransform();
  EXPECT_NE(halfway, open);
  EXPECT_NE(halfway, closed);
  // 0.6 + 0.7 = 1.3 s is past the 1.2 s, so the animation has ended on the closed mesh.
  base::RunLoop::main().advance(0.7);
  EXPECT_EQ(view->presentationMeshTransform(), closed);
  // The content shows over the mesh's strip: the left half.
  view->layoutIfNeeded();
  // The closed left curtain spans 0 to 0.5 of the width of 400, so the content's container is 200
  // points wide.
  EXPECT_DOUBLE_EQ(view->contentView()->superview()->frame().size.width, 200);
}

}  // namespace

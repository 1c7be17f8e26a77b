/*
 * Tests view geometry, hierarchy and layout on plain views built by `viewAt`. They cover how
 * frame, bounds, centre and transform derive from each other, subview order, tags and coordinate
 * conversion between views, and hit testing. They also cover constraint and autoresizing layout,
 * and the deferred layout pass of views in a window, which runs only once the driver pumps the run
 * loop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace {

std::shared_ptr<ui::View> viewAt(double x, double y, double w, double h) {
  return std::make_shared<ui::View>(gfx::Rect{x, y, w, h});
}

TEST(View, FrameFollowsCentreBoundsAndTransform) {
  auto v = viewAt(10, 20, 100, 50);
  // The centre is the frame's middle: 10 + 100/2 = 60 and 20 + 50/2 = 45.
  EXPECT_EQ(v->center(), (gfx::Point{60, 45}));
  v->setTransform(gfx::AffineTransform::makeScale(2, 2));
  // Scaling by 2 about the centre (60, 45) gives a 200 by 100 box at 60 − 100 = −40 and 45 − 50 =
  // −5, while the bounds keep 100 by 50.
  EXPECT_EQ(v->frame(), (gfx::Rect{-40, -5, 200, 100}));
  EXPECT_EQ(v->bounds().size, (gfx::Size{100, 50}));
  v->setTransform(gfx::AffineTransform::identity());
  v->setBounds({0, 30, 100, 50});  // scrolling moves the content, not the frame
  EXPECT_EQ(v->frame(), (gfx::Rect{10, 20, 100, 50}));
}

// Under a transform that keeps rectangles rectangles (a mirror, a scale, a quarter turn) a new
// frame sizes the bounds so that their transformed box is that frame; under any other the bounds
// stay and only the centre moves.
TEST(View, ANewFrameUnderAMirrorScaleOrQuarterTurnSizesTheBounds) {
  // Each case sets the frame {10, 10, 80, 20}, centre (50, 20), under a transform and gives the
  // bounds size expected afterwards.
  struct Case {
    const char* what;
    gfx::AffineTransform transform;
    gfx::Size bounds;
    bool frameHolds;
  };
  // For the scale, 40 by 40 bounds become 80 by 20 under 2 by 0.5; for the quarter turn, 20 by 80
  // bounds turned a quarter become 80 by 20. Under the slant the bounds keep their 10 by 10.
  const std::vector<Case> cases = {
      {"mirror", gfx::AffineTransform::makeScale(-1, 1), {80, 20}, true},
      {"scale", gfx::AffineTransform::makeScale(2, 0.5), {40, 40}, true},
      {"moved mirror", gfx::AffineTransform::makeScale(-1, 1).translated(5, 3), {80, 20}, true},
      {"quarter turn", gfx::AffineTransform::makeRotation(M_PI / 2), {20, 80}, true},
      {"slant", gfx::AffineTransform::makeRotation(M_PI / 4), {10, 10}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto v = viewAt(0, 0, 10, 10);
    v->setTransform(c.transform);
    v->setFrame({10, 10, 80, 20});
    EXPECT_NEAR(v->bounds().width(), c.bounds.width, 1e-9);
    EXPECT_NEAR(v->bounds().height(), c.bounds.height, 1e-9);
    if (c.frameHolds) {
      const gfx::Rect f = v->frame();
      EXPECT_NEAR(f.x(), 10, 1e-9);
      EXPECT_NEAR(f.y(), 10, 1e-9);
      EXPECT_NEAR(f.width(), 80, 1e-9);
      EXPECT_NEAR(f.height(), 20, 1e-9);
    } else {
      EXPECT_EQ(v->center(), (gfx::Point{50, 20}));
    }
  }
}

TEST(View, SubviewOrderTagsAndConversion) {
  auto root = viewAt(0, 0, 300, 300);
  auto a = viewAt(10, 10, 100, 100);
  auto b = viewAt(20, 20, 50, 50);
  auto inner = viewAt(5, 5, 10, 10);
  inner->setTag(7);
  root->addSubview(a);
  root->addSubview(b);
  b->addSubview(inner);
  root->bringSubviewToFront(a.get());
  ASSERT_EQ(root->subviews().size(), 2u);
  EXPECT_EQ(root->subviews().back(), a);
  EXPECT_EQ(root->viewWithTag(7), inner);
  // `inner` sits at (5, 5) in `b`, which sits at (20, 20) in `root`, so its origin is (25, 25) in
  // the root.
  EXPECT_EQ(inner->convertPoint({0, 0}, root.get()), (gfx::Point{25, 25}));
  EXPECT_EQ(root->convertPoint({25, 25}, inner.get()), (gfx::Point{0, 0}));

  // Moving a view to another parent takes it out of the first.
  a->addSubview(inner);
  EXPECT_TRUE(b->subviews().empty());
  EXPECT_EQ(inner->superview(), a);
  inner->removeFromSuperview();
  EXPECT_EQ(inner->superview(), nullptr);
  // Tag lookup walks down from the view, so a removed view is no longer found from the root.
  EXPECT_EQ(root->viewWithTag(7), nullptr);
}

// Hidden views, nearly transparent views and views without interaction take no touches, and their
// subviews neither; the view below gets the point instead.
TEST(View, HitTestingSkipsViewsThatCannotTakeTouches) {
  struct Case {
    const char* name;
    std::function<void(ui::View&)> change;
    bool topGetsHit;
  };
  const Case cases[] = {
      {"plain", [](ui::View&) {}, true},
      {"hidden", [](ui::View& v) { v.setHidden(true); }, false},
      {"alpha below 0.01", [](ui::View& v) { v.setAlpha(0.005); }, false},
      {"alpha 0.01", [](ui::View& v) { v.setAlpha(0.01); }, true},
      {"no interaction", [](ui::View& v) { v.setUserInteractionEnabled(false); }, false},
  };
  for (const auto& c : cases) {
    auto root = viewAt(0, 0, 200, 200);
    auto below = viewAt(0, 0, 100, 100);
    auto top = viewAt(0, 0, 100, 100);
    auto child = viewAt(10, 10, 20, 20);
    root->addSubview(below);
    root->addSubview(top);
    top->addSubview(child);
    c.change(*top);
    // At (50, 50) only `top` or `below` can be hit; at (15, 15) `top`'s child covers the point, so
    // a view that can't take touches also hides its child.
    EXPECT_EQ(root->hitTest({50, 50}), c.topGetsHit ? top : below) << c.name;
    EXPECT_EQ(root->hitTest({15, 15}), c.topGetsHit ? child : below) << c.name;
  }
  // Outside the superview's bounds nothing inside it is hit, even when it sticks out.
  auto root = viewAt(0, 0, 100, 100);
  auto sticking = viewAt(80, 80, 50, 50);
  root->addSubview(sticking);
  // (120, 120) lies inside `sticking`'s frame but outside the root's 100-point bounds.
  EXPECT_EQ(root->hitTest({120, 120}), nullptr);
}

TEST(View, ConstraintsPlaceSubviewsAndFollowTheirConstant) {
  auto root = viewAt(0, 0, 320, 480);
  auto button = viewAt(0, 0, 70, 30);
  root->addSubview(button);
  auto top = ui::LayoutConstraint::make(button, ui::LayoutAttribute::Top, ui::LayoutRelation::Equal, root,
                                        ui::LayoutAttribute::Top, 1, 28);
  auto right = ui::LayoutConstraint::make(button, ui::LayoutAttribute::Right, ui::LayoutRelation::Equal, root,
                                          ui::LayoutAttribute::Right, 1, -20);
  top->setIdentifier("skipTop");
  root->addConstraints({top, right});
  button->addConstraint(ui::LayoutConstraint::make(button, ui::LayoutAttribute::Width, 70));
  root->layoutIfNeeded();
  // Right at 320 − 20 = 300 with a width of 70 gives x 230; top at 0 + 28; the height stays the
  // frame's 30.
  EXPECT_EQ(button->frame(), (gfx::Rect{230, 28, 70, 30}));

  // The constraint is found again by its identifier, and changing its constant marks the root as
  // needing layout.
  root->constraintWithIdentifier("skipTop")->setConstant(40);
  EXPECT_TRUE(root->needsLayout());
  root->layoutIfNeeded();
  EXPECT_EQ(button->frame().y(), 40);

  // A label pinned at one edge takes its intrinsic size.
  auto label = std::make_shared<ui::Label>();
  label->setText("abc");
  root->addSubview(label);
  root->addConstraint(ui::LayoutConstraint::make(label, ui::LayoutAttribute::CenterX, ui::LayoutRelation::Equal, root,
                                                 ui::LayoutAttribute::CenterX, 1, 0));
  root->layoutIfNeeded();
  // The label has no size constraints, so its frame takes its intrinsic size, centred on the
  // root's 320 / 2 = 160.
  EXPECT_EQ(label->frame().size, label->intrinsicContentSize());
  EXPECT_DOUBLE_EQ(label->frame().midX(), 160);
}

TEST(View, AutoresizingFollowsTheSuperview) {
  auto root = viewAt(0, 0, 100, 100);
  auto fill = viewAt(10, 10, 80, 80);
  fill->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  auto pinnedRight = viewAt(80, 0, 20, 20);
  pinnedRight->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
  root->addSubview(fill);
  root->addSubview(pinnedRight);
  root->setFrame({0, 0, 200, 150});
  // The root grows by 100 in width and 50 in height. `fill` keeps its 10-point margins and takes
  // the growth as 80 + 100 by 80 + 50.
  EXPECT_EQ(fill->frame(), (gfx::Rect{10, 10, 180, 130}));
  // Only the left margin is flexible, so it takes the whole 100 points and the view moves from x
  // 80 to 180.
  EXPECT_EQ(pinnedRight->frame(), (gfx::Rect{180, 0, 20, 20}));
}

TEST(View, LayoutPassRunsOnTheNextTurnForViewsInWindows) {
  struct Counting : ui::View {
    int passes = 0;
    void layoutSubviews() override { ++passes; }
  };
  auto window = ui::Window::make({0, 0, 320, 480});
  auto v = std::make_shared<Counting>();
  window->addSubview(v);
  window->makeKeyAndVisible();
  // Adding the view to a visible window may already have run a pass, so counts are taken relative
  // to this.
  const int before = v->passes;
  v->setNeedsLayout();
  v->setNeedsLayout();
  EXPECT_EQ(v->passes, before);
  testing::Driver::pump();
  // The two requests are coalesced into one pass, run when the driver pumps the next turn.
  EXPECT_EQ(v->passes, before + 1);
}

}  // namespace

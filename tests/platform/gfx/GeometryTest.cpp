#include <gtest/gtest.h>

#include <numbers>

#include "platform/gfx/Geometry.h"

using gfx::AffineTransform;
using gfx::Point;
using gfx::Rect;

TEST(GeometryTest, RectEdgesAndContainment) {
  Rect r{10, 20, 100, 50};
  EXPECT_EQ(r.minX(), 10);
  EXPECT_EQ(r.maxX(), 110);
  EXPECT_EQ(r.midY(), 45);
  EXPECT_TRUE(r.contains(Point{10, 20}));
  EXPECT_FALSE(r.contains(Point{110, 45}));  // the max edge is outside
  EXPECT_TRUE(r.contains(Rect{10, 20, 100, 50}));
  // A negative size counts from the other side.
  Rect flipped{110, 70, -100, -50};
  EXPECT_EQ(flipped.standardized(), r);
  EXPECT_TRUE(flipped.contains(Point{50, 30}));
}

TEST(GeometryTest, IntersectionUnionInsetAndIntegral) {
  struct Case {
    Rect a, b, intersection, unionRect;
    bool intersects;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, {0, 0, 15, 15}, true},
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {}, {0, 0, 15, 10}, false},  // touching edges do not intersect
      {{0, 0, 10, 10}, {20, 20, 0, 0}, {}, {0, 0, 10, 10}, false},  // an empty rect adds nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.intersects(c.b), c.intersects);
    EXPECT_EQ(c.a.intersection(c.b), c.intersection);
    EXPECT_EQ(c.a.unionWith(c.b), c.unionRect);
  }
  EXPECT_EQ((Rect{0, 0, 100, 40}.inset({5, 10, 15, 20})), (Rect{10, 5, 70, 20}));
  EXPECT_EQ((Rect{0, 0, 100, 40}.insetBy(10, 5)), (Rect{10, 5, 80, 30}));
  EXPECT_EQ((Rect{0.5, 1.2, 10.1, 3.3}.integral()), (Rect{0, 1, 11, 4}));
}

TEST(GeometryTest, TransformsComposeAndInvert) {
  AffineTransform scale = AffineTransform::makeScale(2, 3);
  AffineTransform move = AffineTransform::makeTranslation(10, 20);
  // Scale first, then move.
  AffineTransform both = scale.concat(move);
  EXPECT_EQ(both.apply(Point{1, 1}), (Point{12, 23}));
  EXPECT_EQ(move.scaled(2, 3).apply(Point{1, 1}), (Point{12, 23}));
  Point back = both.inverted().apply(Point{12, 23});
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 1, 1e-12);
  // A quarter turn is clockwise on screen: x axis goes to y axis.
  Point turned = AffineTransform::makeRotation(std::numbers::pi / 2).apply(Point{1, 0});
  EXPECT_NEAR(turned.x, 0, 1e-12);
  EXPECT_NEAR(turned.y, 1, 1e-12);
  Rect box = AffineTransform::makeRotation(std::numbers::pi / 2).apply(Rect{0, 0, 20, 10});
  EXPECT_NEAR(box.x(), -10, 1e-9);
  EXPECT_NEAR(box.width(), 10, 1e-9);
  EXPECT_NEAR(box.height(), 20, 1e-9);
  // A transform that cannot be inverted comes back unchanged.
  AffineTransform flat = AffineTransform::makeScale(0, 1);
  EXPECT_EQ(flat.inverted(), flat);
}

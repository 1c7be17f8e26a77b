/*
 * Checks the RXCategory frame helpers on ui::View. Each setter must move or resize only the edge
 * or measure it names. The getters derive right, bottom and the centres from the frame, and the
 * centre helpers follow the view's centre even under a transform. The parent helpers pick the last
 * subview along an axis and centre a view in its superview, taking the status-bar orientation into
 * account.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/ui/RXCategory.h"
#include "platform/ui/View.h"

using namespace RXCategory;

TEST(RXCategoryTest, SettersChangeOnlyWhatTheyName) {
  struct Case {
    const char* name;
    std::function<void(ui::View&)> set;
    gfx::Rect expected;
  } cases[] = {
      {"x", [](ui::View& v) { setX(v, 5); }, {5, 20, 100, 50}},
      {"left", [](ui::View& v) { setLeft(v, 7); }, {7, 20, 100, 50}},
      {"y", [](ui::View& v) { setY(v, 3); }, {10, 3, 100, 50}},
      {"top", [](ui::View& v) { setTop(v, 4); }, {10, 4, 100, 50}},
      {"width", [](ui::View& v) { setWidth(v, 30); }, {10, 20, 30, 50}},
      {"height", [](ui::View& v) { setHeight(v, 60); }, {10, 20, 100, 60}},
      {"origin", [](ui::View& v) { setOrigin(v, {1, 2}); }, {1, 2, 100, 50}},
      {"size", [](ui::View& v) { setSize(v, {8, 9}); }, {10, 20, 8, 9}},
      {"right", [](ui::View& v) { setRight(v, 300); }, {200, 20, 100, 50}},
      {"bottom", [](ui::View& v) { setBottom(v, 100); }, {10, 50, 100, 50}},
      {"centerX", [](ui::View& v) { setCenterX(v, 0); }, {-50, 20, 100, 50}},
      {"centerY", [](ui::View& v) { setCenterY(v, 0); }, {10, -25, 100, 50}},
  };
  // Each case starts from a fresh view at {10, 20, 100, 50}; edge setters keep the size, so
  // setRight(300) gives x = 300 − 100 = 200 and setCenterY(0) gives y = 0 − 50 / 2 = −25.
  for (const auto& c : cases) {
    ui::View view(gfx::Rect{10, 20, 100, 50});
    c.set(view);
    EXPECT_EQ(view.frame(), c.expected) << c.name;
  }
  ui::View view(gfx::Rect{10, 20, 100, 50});
  // From the same frame: right 10 + 100 = 110, bottom 20 + 50 = 70, centre x 10 + 50 = 60, centre
  // y 20 + 25 = 45.
  EXPECT_EQ(right(view), 110);
  EXPECT_EQ(bottom(view), 70);
  EXPECT_EQ(centerX(view), 60);
  EXPECT_EQ(centerY(view), 45);
}

TEST(RXCategoryTest, CentreAccessorsFollowTheCentreNotTheFrameUnderATransform) {
  ui::View view(gfx::Rect{0, 0, 100, 50});
  view.setTransform(gfx::AffineTransform::makeScale(2, 2));
  // The frame doubles around the centre; the centre stays where it was.
  EXPECT_EQ(centerX(view), 50);
  // Scaled by 2 about the centre (50, 25), the frame is 200 wide, so its x is 50 − 100 = −50 while
  // the centre x stays 50.
  EXPECT_EQ(x(view), -50);
  setCenterX(view, 200);
  EXPECT_EQ(view.center(), (gfx::Point{200, 25}));
}

TEST(RXCategoryTest, LastSubviewAndCentringInTheParent) {
  auto parent = std::make_shared<ui::View>(gfx::Rect{0, 0, 300, 200});
  EXPECT_EQ(lastSubviewOnX(*parent), nullptr);
  auto a = std::make_shared<ui::View>(gfx::Rect{50, 10, 10, 10});
  auto b = std::make_shared<ui::View>(gfx::Rect{50, 90, 10, 10});
  auto c = std::make_shared<ui::View>(gfx::Rect{20, 40, 10, 10});
  parent->addSubview(a);
  parent->addSubview(b);
  // a and b both sit at x = 50, the largest, and c at 20 does not compete.
  parent->addSubview(c);
  EXPECT_EQ(lastSubviewOnX(*parent), a);  // a tie goes to the first in subview order
  // b has the largest y, 90.
  EXPECT_EQ(lastSubviewOnY(*parent), b);

  auto child = std::make_shared<ui::View>(gfx::Rect{0, 0, 100, 40});
  centerToParent(*child);  // no superview: nothing
  EXPECT_EQ(child->frame().origin, (gfx::Point{0, 0}));
  parent->addSubview(child);
  centerToParent(*child);
  // Centred in 300 × 200: ((300 − 100) / 2, (200 − 40) / 2) = (100, 80).
  EXPECT_EQ(child->frame().origin, (gfx::Point{100, 80}));
  setStatusBarOrientation(StatusBarOrientation::LandscapeLeft);
  centerToParent(*child);
  // In landscape the parent's width and height are swapped, giving ((200 − 100) / 2, (300 − 40) /
  // 2) = (50, 130).
  EXPECT_EQ(child->frame().origin, (gfx::Point{50, 130}));
  setStatusBarOrientation(StatusBarOrientation::Unknown);
  setX(*child, 1);
  // With the orientation Unknown, centring leaves the x just set at 1.
  centerToParent(*child);
  EXPECT_EQ(x(*child), 1);
}

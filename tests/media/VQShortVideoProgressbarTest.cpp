/*
 * Checks what VQShortVideoProgressbar draws by recording its draw calls into a
 * gfx::RecordingContext and inspecting the recorded paths. In the waiting state it draws a ring
 * and a play triangle. Progress switches it to the downloading state, which draws the ring plus a
 * pie. Status changes bump the display generation, an unknown type draws nothing, and subviews
 * added to the bar are gone after a draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "media/VQShortVideoProgressbar.h"
#include "platform/gfx/RecordingContext.h"

namespace {

using Kind = gfx::DrawOperation::Kind;

// Each call makes a fresh context sized to the bar's bounds, so the result holds the operations of
// exactly one draw.
std::vector<gfx::DrawOperation> drawn(VQShortVideoProgressbar& bar) {
  gfx::RecordingContext context(bar.bounds().size);
  bar.draw(context, bar.bounds());
  return context.operations();
}

TEST(ShortVideoProgressbar, WaitingDrawsARingAndAPlayTriangleAroundTheThumbnailCentre) {
  auto bar = VQShortVideoProgressbar::initWithSuperSize({320, 180}, VQShortVideoProgressbar::kTypeWaitingToPlay);
  // The frame fills the whole super size given to initWithSuperSize.
  EXPECT_EQ(bar->frame(), (gfx::Rect{0, 0, 320, 180}));
  auto ops = drawn(*bar);
  // The ring comes first and the triangle second.
  ASSERT_EQ(ops.size(), 2u);

  EXPECT_EQ(ops[0].kind, Kind::StrokePath);
  EXPECT_EQ(ops[0].path.bounds(), (gfx::Rect{120, 50, 80, 80}));  // diameter a quarter of 320
  EXPECT_DOUBLE_EQ(ops[0].state.lineWidth, 1);
  EXPECT_EQ(ops[0].paintColor(), gfx::Color::whiteColor());

  EXPECT_EQ(ops[1].kind, Kind::StrokePath);
  std::vector<gfx::Point> corners;
  for (const auto& e : ops[1].path.elements()) {
    if (e.op != gfx::Path::Op::Close) corners.push_back(e.point);
  }
  // Close elements carry no corner, so only the three vertices remain.
  ASSERT_EQ(corners.size(), 3u);
  // Half the ring's diameter of 80.
  const double side = 40;
  auto distance = [](gfx::Point a, gfx::Point b) { return std::hypot(a.x - b.x, a.y - b.y); };
  EXPECT_NEAR(distance(corners[0], corners[1]), side, 1e-9);
  EXPECT_NEAR(distance(corners[1], corners[2]), side, 1e-9);
  EXPECT_NEAR(distance(corners[2], corners[0]), side, 1e-9);
  // The centroid is (160, 90), the middle of 320x180 and also the ring's centre (120+40, 50+40).
  EXPECT_NEAR((corners[0].x + corners[1].x + corners[2].x) / 3, 160, 1e-9);
  EXPECT_NEAR((corners[0].y + corners[1].y + corners[2].y) / 3, 90, 1e-9);
  EXPECT_GT(corners[2].x, corners[0].x);  // it points right
}

TEST(ShortVideoProgressbar, DownloadingFillsAPieClockwiseFromThreeOClock) {
  auto bar = VQShortVideoProgressbar::initWithSuperSize({320, 180}, VQShortVideoProgressbar::kTypeWaitingToPlay);
  struct Case {
    double progress;
    size_t operations;
    double endAngle;
  };
  // The end angle is progress times 2π from a start of 0, so 0.25 gives π/2 and 1 gives 2π. At 0
  // the pie is not drawn at all.
  for (const Case c : {Case{0, 1, 0}, Case{0.25, 2, std::numbers::pi / 2}, Case{1, 2, 2 * std::numbers::pi}}) {
    bar->changeWithProgress(c.progress);
    // Any progress update switches the type to downloading, even from waiting.
    EXPECT_EQ(bar->type, VQShortVideoProgressbar::kTypeDownloading);
    auto ops = drawn(*bar);
    ASSERT_EQ(ops.size(), c.operations) << c.progress;
    if (c.operations == 1) continue;  // the ring alone
    EXPECT_EQ(ops[1].kind, Kind::FillPath);
    EXPECT_EQ(ops[1].paintColor(), gfx::Color::whiteColor());
    const auto& arc = ops[1].path.elements().front();
    EXPECT_EQ(arc.op, gfx::Path::Op::Arc);
    EXPECT_EQ(arc.point, (gfx::Point{160, 90}));
    // One less than the ring's radius of 40.
    EXPECT_DOUBLE_EQ(arc.radius, 39);  // inside the ring
    EXPECT_DOUBLE_EQ(arc.startAngle, 0);
    EXPECT_NEAR(arc.endAngle, c.endAngle, 1e-12);
    EXPECT_TRUE(arc.clockwise);
  }
}

TEST(ShortVideoProgressbar, StatusChangesRedrawAndUnknownTypesDrawNothing) {
  // Type 7 matches neither the waiting (0) nor the downloading (1) type.
  auto bar = VQShortVideoProgressbar::initWithSuperSize({100, 100}, 7);
  EXPECT_TRUE(drawn(*bar).empty());
  const int before = bar->displayGeneration();
  bar->makeDownloadingStatus();
  EXPECT_EQ(bar->type, 1u);
  bar->makeWaitingPlayStatus();
  EXPECT_EQ(bar->type, 0u);
  // Each status change bumps the generation once, so two changes add exactly 2.
  EXPECT_EQ(bar->displayGeneration(), before + 2);
  // The added subview does not survive a draw.
  bar->addSubview(std::make_shared<ui::View>());
  drawn(*bar);
  EXPECT_TRUE(bar->subviews().empty());
}

}  // namespace

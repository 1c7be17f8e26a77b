/*
 * Checks that a non-dynamic BlurView takes its blur exactly once, on being added to a window, and
 * that drawing fills its bounds with its tint, or with translucent white when it has no tint.
 */
#include <gtest/gtest.h>

#include "platform/gfx/RecordingContext.h"
#include "platform/services/BlurView.h"
#include "platform/ui/Window.h"

TEST(BlurView, StaticBlurIsTakenOnceOnArrivalAndPaintsItsTint) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto blur = std::make_shared<services::BlurView>(window->bounds());
  blur->setBlurRadius(22);
  blur->setDynamic(false);
  blur->setTintColor(gfx::Color::white(0.9, 1));
  // The blur count stays 0 while the view has no superview; adding it takes the one blur, and
  // removing it takes none.
  EXPECT_EQ(blur->blurCount(), 0);
  window->addSubview(blur);
  EXPECT_EQ(blur->blurCount(), 1);
  blur->removeFromSuperview();
  EXPECT_EQ(blur->blurCount(), 1);
  // debugDetails reports the radius and the dynamic flag as YES or NO.
  EXPECT_EQ(blur->debugDetails(), "blurRadius=22 dynamic=NO");

  gfx::RecordingContext context({320, 480});
  blur->draw(context, blur->bounds());
  // Only FillRect operations are collected, so exactly one fill means a single wash that covers
  // the bounds.
  const auto fills = context.operations(gfx::DrawOperation::Kind::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].paintColor(), gfx::Color::white(0.9, 1));
  EXPECT_EQ(fills[0].rect, gfx::Rect(0, 0, 320, 480));

  // Without a tint of its own the wash is translucent white, not the inherited tint.
  auto plain = std::make_shared<services::BlurView>(gfx::Rect(0, 0, 10, 10));
  // This view goes into the same window but sets no tint.
  window->addSubview(plain);
  gfx::RecordingContext plainContext({10, 10});
  plain->draw(plainContext, plain->bounds());
  ASSERT_EQ(plainContext.operations(gfx::DrawOperation::Kind::FillRect).size(), 1u);
  EXPECT_EQ(plainContext.operations(gfx::DrawOperation::Kind::FillRect)[0].paintColor(), gfx::Color::white(1, 0.6));
}

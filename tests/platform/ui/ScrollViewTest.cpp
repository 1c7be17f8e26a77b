/*
 * Drives a ScrollView with the test Driver's drags and clock to check that paging snaps to whole
 * pages and that a drag past the content's top is rubber-banded and then decelerates back. A drag
 * also puts the main run loop into tracking, which must hold back a default-mode timer until the
 * drag ends.
 */
#include <gtest/gtest.h>

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ScrollView.h"

namespace {

// Logs each delegate callback as a string, so a test can compare the exact order of the calls.
class Recorder : public ui::ScrollViewDelegate {
 public:
  std::vector<std::string> calls;
  void scrollViewWillBeginDragging(ui::ScrollView&) override { calls.push_back("willBeginDragging"); }
  void scrollViewWillEndDragging(ui::ScrollView&, gfx::Point, gfx::Point&) override { calls.push_back("willEnd"); }
  void scrollViewDidEndDragging(ui::ScrollView&, bool decelerate) override {
    calls.push_back(decelerate ? "didEnd decelerating" : "didEnd");
  }
  void scrollViewDidEndDecelerating(ui::ScrollView&) override { calls.push_back("didEndDecelerating"); }
};

TEST(ScrollView, PagingSnapsToPagesAndDeceleratesOnTheClock) {
  auto scroll = std::make_shared<ui::ScrollView>(gfx::Rect{0, 0, 320, 200});
  scroll->setContentSize({320 * 4, 200});
  scroll->setPagingEnabled(true);
  auto recorder = std::make_shared<Recorder>();
  scroll->setDelegate(recorder);
  testing::Driver driver;

  // -200 is more than half of a 320-point page, so the offset snaps to the next page at 320.
  driver.drag(*scroll, -200, 0);  // more than half a page to the left: the next page
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 320);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"willBeginDragging", "willEnd", "didEnd decelerating",
                                                       "didEndDecelerating"}));
  // A -800 velocity flick turns the page even though the drag is shorter than half a page.
  driver.drag(*scroll, -50, 0, {-800, 0});  // a short flick still turns the page
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 640);
  // Four pages leave a last offset of 3 × 320 = 960.
  driver.drag(*scroll, -5000, 0);  // never past the last page
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 960);
}

TEST(ScrollView, DraggingHoldsDefaultModeTimersAndBouncesBack) {
  auto scroll = std::make_shared<ui::ScrollView>(gfx::Rect{0, 0, 320, 200});
  scroll->setContentSize({320, 1000});
  int fired = 0;
  auto timer = base::Timer::scheduled(0.1, false, [&](base::Timer&) { ++fired; });
  scroll->beginDragging();
  // Pulled 100 points past the top, the content moves only half that, to -50.
  scroll->dragBy(0, 100);  // pulled down past the top: half the way (rubber band)
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -50);
  EXPECT_TRUE(base::RunLoop::main().isTracking());
  // While tracking, the 0.1-second timer stays held back even after a full second.
  testing::Driver::advance(1);
  EXPECT_EQ(fired, 0);
  scroll->endDragging();
  EXPECT_TRUE(scroll->isDecelerating());
  // Once deceleration ends, the content is back at 0, tracking is over, and the held timer fires
  // exactly once.
  testing::Driver::advance(ui::ScrollView::kDecelerationDuration);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
  EXPECT_FALSE(base::RunLoop::main().isTracking());
  EXPECT_EQ(fired, 1);
}

}  // namespace

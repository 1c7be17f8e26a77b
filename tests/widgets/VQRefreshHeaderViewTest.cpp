#include <gtest/gtest.h>

#include <numbers>

#include "RefreshListFixture.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ImageView.h"

namespace {

double rotationOf(const ui::View& view) { return std::atan2(view.transform().b, view.transform().a); }

}  // namespace

TEST(VQRefreshHeaderViewTest, LooksAndSitsAboveTheFirstRow) {
  RefreshListFixture f(20);
  EXPECT_EQ(f.header->frame(), (gfx::Rect{0, -50, 375, 50}));
  EXPECT_EQ(f.headerText(), "下拉刷新");
  auto label = f.header->label.lock();
  EXPECT_EQ(label->frame(), (gfx::Rect{20, 0, 375, 50}));
  EXPECT_EQ(label->textColor(), gfx::Color::rgba(0.294, 0.294, 0.294, 1));
  EXPECT_EQ(label->font().pointSize(), 15);
  auto arrow = f.header->logo.lock();
  EXPECT_EQ(arrow->center(), (gfx::Point{375 / 2.0 - 30, 25}));
  EXPECT_EQ(arrow->bounds().size, (gfx::Size{25, 25}));
  ASSERT_NE(arrow->image(), nullptr);  // the bundle arrow, drawn in the label's colour
  EXPECT_FALSE(f.header->loading.lock()->isAnimating());
  // Label, arrow, spinner, in this order.
  EXPECT_EQ(f.header->subviews().size(), 3u);
  EXPECT_EQ(f.header->subviews()[1], arrow);
}

TEST(VQRefreshHeaderViewTest, PullingPastItsHeightAndReleasingRefreshes) {
  RefreshListFixture f(20);
  auto arrow = f.header->logo.lock();
  auto spinner = f.header->loading.lock();

  // The content follows the finger half as far past the top: 80 points of finger pull it 40.
  f.table->beginDragging();
  f.table->dragBy(0, 80);
  EXPECT_EQ(f.table->contentOffset().y, -40);
  EXPECT_EQ(f.header->state(), ui::RefreshState::Idle);
  f.table->dragBy(0, 22);  // -51: past the header's height
  EXPECT_EQ(f.header->state(), ui::RefreshState::Pulling);
  EXPECT_EQ(f.headerText(), "释放更新");
  auto turn = ui::Animator::shared().lastAnimationOf(arrow.get(), "transform");
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->duration, 0.25);
  EXPECT_NEAR(std::abs(rotationOf(*arrow)), std::numbers::pi, 1e-9);

  f.table->endDragging();
  EXPECT_EQ(f.header->state(), ui::RefreshState::Refreshing);
  EXPECT_EQ(f.headerText(), "加载中...");
  EXPECT_TRUE(arrow->isHidden());
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_EQ(spinner->center(), arrow->center());
  EXPECT_NEAR(std::abs(rotationOf(*arrow)), std::numbers::pi, 1e-9);  // keeps its turn while hidden
  EXPECT_EQ(f.headerRuns, 0);  // the block runs on the next turn
  testing::Driver::advance(1);
  EXPECT_EQ(f.headerRuns, 1);
  // The header stays in view while refreshing.
  EXPECT_EQ(f.table->contentInset().top, 50);
  EXPECT_EQ(f.table->contentOffset().y, -50);

  f.header->endRefreshing();
  EXPECT_EQ(f.headerText(), "下拉刷新");
  EXPECT_FALSE(arrow->isHidden());
  EXPECT_FALSE(spinner->isAnimating());
  EXPECT_EQ(f.table->contentInset().top, 0);
  testing::Driver::advance(1);
  EXPECT_EQ(f.table->contentOffset().y, 0);
  EXPECT_NEAR(rotationOf(*arrow), 0, 1e-9);
  EXPECT_EQ(f.headerRuns, 1);
}

TEST(VQRefreshHeaderViewTest, ReturningBeforeReleaseTurnsTheArrowBack) {
  RefreshListFixture f(20);
  auto arrow = f.header->logo.lock();
  f.table->beginDragging();
  f.table->dragBy(0, 120);  // -60
  EXPECT_EQ(f.headerText(), "释放更新");
  f.table->dragBy(0, -40);  // -40
  EXPECT_EQ(f.headerText(), "下拉刷新");
  auto turn = ui::Animator::shared().lastAnimationOf(arrow.get(), "transform");
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->duration, 0.25);
  EXPECT_NEAR(rotationOf(*arrow), 0, 1e-9);
  f.table->endDragging();
  testing::Driver::advance(1);
  EXPECT_EQ(f.header->state(), ui::RefreshState::Idle);
  EXPECT_EQ(f.headerRuns, 0);

  // A short pull through the driver does not refresh either.
  f.driver.drag(*f.table, 0, 90);
  EXPECT_EQ(f.headerRuns, 0);
  EXPECT_EQ(f.table->contentOffset().y, 0);
}

TEST(VQRefreshHeaderViewTest, TheSameStateAgainChangesNothing) {
  RefreshListFixture f(20);
  auto label = f.header->label.lock();
  auto arrow = f.header->logo.lock();
  label->setText("其他");
  const size_t animations = ui::Animator::shared().recent().size();
  f.header->setState(ui::RefreshState::Idle);
  EXPECT_EQ(label->text(), "其他");
  EXPECT_EQ(ui::Animator::shared().recent().size(), animations);

  f.header->beginRefreshing();
  f.header->beginRefreshing();
  testing::Driver::advance(1);
  EXPECT_EQ(f.headerRuns, 1);
  EXPECT_EQ(f.table->contentInset().top, 50);  // added once
}

TEST(VQRefreshHeaderViewTest, RefreshingAskedAgainWhileRefreshingDoesNothingUnlessAskedAnew) {
  RefreshListFixture f(20);
  f.header->beginRefreshing();
  testing::Driver::advance(1);
  ASSERT_EQ(f.headerRuns, 1);
  // Asked plainly while the first request is out: that request stands.
  f.header->beginRefreshing();
  testing::Driver::advance(1);
  EXPECT_EQ(f.headerRuns, 1);
  // A new filter while the first request is out: asked anew, the block runs again for it, once.
  f.header->beginRefreshingAnew();
  f.header->beginRefreshingAnew();
  EXPECT_EQ(f.headerRuns, 1);  // on the next turn, as always
  testing::Driver::advance(1);
  EXPECT_EQ(f.headerRuns, 2);
  EXPECT_EQ(f.header->state(), ui::RefreshState::Refreshing);
  EXPECT_EQ(f.table->contentInset().top, 50);  // still added once
  f.header->endRefreshing();
  testing::Driver::advance(1);
  EXPECT_EQ(f.table->contentInset().top, 0);
  EXPECT_EQ(f.headerRuns, 2);
}

TEST(VQRefreshHeaderViewTest, RefreshingInCodeShowsTheHeaderAndTheBlockFindsItGone) {
  int runs = 0;
  auto table = std::make_shared<ui::TableView>(gfx::Rect{0, 0, 375, 667}, ui::TableViewStyle::Plain);
  {
    auto header = VQRefreshHeaderView::headerWithRefreshingBlock([&runs] { ++runs; });
    ui::RefreshHeader::install(*table, header);
    header->beginRefreshing();
    EXPECT_EQ(table->contentOffset().y, -50);
    ui::RefreshHeader::install(*table, nullptr);  // the screen drops it before the block runs
    EXPECT_EQ(ui::RefreshHeader::installedIn(*table), nullptr);
    EXPECT_EQ(table->contentInset().top, 0);  // its inset goes with it
  }
  testing::Driver::advance(1);
  EXPECT_EQ(runs, 0);
}

#include <gtest/gtest.h>

#include "RefreshListFixture.h"
#include "platform/ui/ActivityIndicatorView.h"

// 20 rows: content 880 in a 667-point view; the footer adds 50 to the bottom inset, so the list
// scrolls to 263 and loads by itself from 880 - 667 + 50 - 50 - 50 = 163 on.
TEST(VQRefreshFooterViewTest, NewFooterLooksAndSitsBelowTheLastRow) {
  RefreshListFixture f(20);
  EXPECT_EQ(f.footerText(), "查看更多信息");
  EXPECT_EQ(f.footer->stateLabel().textColor(), gfx::Color::rgba(0.3882, 0.3882, 0.3882, 1));
  EXPECT_EQ(f.footer->stateLabel().font().pointSize(), 15);
  EXPECT_EQ(f.footer->frame(), (gfx::Rect{0, 880, 375, 50}));
  EXPECT_EQ(f.table->contentInset().bottom, 50);
  EXPECT_FALSE(f.footer->loadingView()->isAnimating());

  f.source->rows = 30;  // a longer page moves it down
  f.table->reloadData();
  testing::Driver::layout();
  EXPECT_EQ(f.footer->frame().y(), 30 * 44);
}

TEST(VQRefreshFooterViewTest, ScrollingDownLoadsAFooterHeightBeforeTheEnd) {
  RefreshListFixture f(20);
  f.scrollBy(162);
  EXPECT_EQ(f.footer->state(), ui::RefreshState::Idle);
  f.scrollBy(-100);  // upwards never loads
  f.scrollBy(-10);
  EXPECT_EQ(f.footer->state(), ui::RefreshState::Idle);
  f.scrollBy(111);  // 163
  EXPECT_EQ(f.footer->state(), ui::RefreshState::Refreshing);
  EXPECT_EQ(f.footerText(), "正在加载...");
  EXPECT_TRUE(f.footer->loadingView()->isAnimating());
  EXPECT_EQ(f.footer->loadingView()->center().x, 375 / 2.0 - 62);
  testing::Driver::advance(1);
  EXPECT_EQ(f.footerRuns, 1);

  f.scrollBy(50);  // further scrolling while loading starts nothing more
  testing::Driver::advance(1);
  EXPECT_EQ(f.footerRuns, 1);

  f.footer->endRefreshingWithNoMoreData();
  EXPECT_EQ(f.footerText(), "已无更多信息");
  EXPECT_FALSE(f.footer->loadingView()->isAnimating());
  f.scrollBy(-100);
  f.scrollBy(100);
  EXPECT_EQ(f.footer->state(), ui::RefreshState::NoMoreData);
}

TEST(VQRefreshFooterViewTest, RetryTextAndTapToLoad) {
  RefreshListFixture f(20);
  f.scrollBy(300);  // to the bottom: this loads
  testing::Driver::advance(1);
  ASSERT_EQ(f.footerRuns, 1);

  // The page failed while rows are shown.
  f.footer->setLabelByState(VQRefreshFooterView::kLabelRetry);
  EXPECT_EQ(f.footerText(), "正在加载...");  // still loading: shown when idle again
  f.footer->endRefreshing();
  EXPECT_EQ(f.footerText(), "点击重新加载");
  f.footer->setLabelByState(2);
  EXPECT_EQ(f.footerText(), "点击重新加载");

  ASSERT_TRUE(f.driver.tap("点击重新加载"));
  EXPECT_EQ(f.footer->state(), ui::RefreshState::Refreshing);
  f.driver.tap("正在加载...");  // not idle: nothing more
  testing::Driver::advance(1);
  EXPECT_EQ(f.footerRuns, 2);

  // The footer block of the list screens starts with the more-to-load text.
  f.footer->setLabelByState(VQRefreshFooterView::kLabelMore);
  f.footer->endRefreshingWithNoMoreData();
  ASSERT_TRUE(f.driver.tap("已无更多信息"));
  testing::Driver::advance(1);
  EXPECT_EQ(f.footerRuns, 2);

  f.footer->resetNoMoreData();
  EXPECT_EQ(f.footerText(), "查看更多信息");
  ASSERT_TRUE(f.driver.tap("查看更多信息"));
  testing::Driver::advance(1);
  EXPECT_EQ(f.footerRuns, 3);
}

TEST(VQRefreshFooterViewTest, ShortListLoadsWhenADragEndsUnlessPulledDown) {
  const struct {
    double fingerDy;  // positive pulls the list down
    int runs;
  } cases[] = {{-60, 1}, {0, 1}, {60, 0}};
  for (const auto& c : cases) {
    RefreshListFixture f(3);  // 132 points of rows in a 667-point view
    f.table->setAlwaysBounceVertical(true);
    f.driver.drag(*f.table, 0, c.fingerDy);
    testing::Driver::advance(1);
    EXPECT_EQ(f.footerRuns, c.runs) << c.fingerDy;
    EXPECT_EQ(f.headerRuns, 0) << c.fingerDy;
  }
}

TEST(VQRefreshFooterViewTest, APagedListRefreshesAndPages) {
  RefreshListFixture f(0);
  auto& source = *f.source;
  auto& table = *f.table;
  auto header = f.header;
  auto footer = f.footer;
  // The list screens' pattern: the header resets the paging, the footer asks for the next page;
  // a full page of 20 ends refreshing, a short one ends the footer with no more data.
  size_t pagesAnswered = 0;
  auto answerPage = [&](size_t rows) {
    source.rows = rows;
    table.reloadData();
    testing::Driver::layout();
    header->endRefreshing();
    if (rows % 20 != 0) footer->endRefreshingWithNoMoreData();
    else footer->endRefreshing();
    ++pagesAnswered;
  };

  header->beginRefreshing();
  testing::Driver::advance(1);
  ASSERT_EQ(f.headerRuns, 1);
  footer->resetNoMoreData();
  answerPage(20);
  EXPECT_EQ(table.contentInset().top, 0);

  f.scrollBy(300);
  testing::Driver::advance(1);
  ASSERT_EQ(f.footerRuns, 1);
  footer->setLabelByState(VQRefreshFooterView::kLabelMore);
  answerPage(32);
  EXPECT_EQ(f.footerText(), "已无更多信息");
  EXPECT_EQ(footer->frame().y(), 32 * 44);

  // Pull to refresh from the top starts over.
  table.setContentOffset({0, 0});
  f.driver.drag(table, 0, 140);
  testing::Driver::advance(1);
  EXPECT_EQ(f.headerRuns, 2);
  footer->resetNoMoreData();
  answerPage(20);
  EXPECT_EQ(f.footerText(), "查看更多信息");
  EXPECT_EQ(pagesAnswered, 3u);
}

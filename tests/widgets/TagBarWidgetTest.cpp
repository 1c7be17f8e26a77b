#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/RunLoop.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/TagBarWidget.h"
#include "widgets/WidgetsRegistration.h"
#include "tests/support/ScreenHarness.h"

namespace {

struct Host : TagBarWidgetProtocol {
  std::shared_ptr<TagBarWidget> bar;
  std::vector<std::pair<int, int>> changes;  // (new index, selectedIndex at the time)
  int edits = 0;
  void handleTagBarWidgetChangeTag(int index, bool forceRefresh) override {
    EXPECT_FALSE(forceRefresh);
    changes.emplace_back(index, bar->selectedIndex);
  }
  void handleTagBarWidgetEditBtnClick() override { ++edits; }
};

void expectColor(const gfx::Color& actual, double r, double g, double b) {
  EXPECT_NEAR(actual.red(), r, 1e-9);
  EXPECT_NEAR(actual.green(), g, 1e-9);
  EXPECT_NEAR(actual.blue(), b, 1e-9);
  EXPECT_EQ(actual.alpha(), 1);
}

class TagBarWidgetTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerWidgets();
    screen = showBlank(gfx::Size{320, 568});
    host = std::make_shared<Host>();
  }

  std::shared_ptr<TagBarWidget> build(const std::vector<std::string>& titles, unsigned type = 0,
                                      bool spread = true) {
    auto bar = std::make_shared<TagBarWidget>(gfx::Rect{0, 100, 320, 40});
    bar->isHypodispersion = spread;
    bar->tagBarWidget_delegate = host;
    host->bar = bar;
    screen->view()->addSubview(bar);
    bar->creatCategoryViewBySuperViewByTagBarArray(titles, 40, type);
    bar->selectedTagAtIndex(0);
    testing::Driver::pump();
    return bar;
  }

  std::shared_ptr<ui::Label> title(TagBarWidget& bar, int index) {
    auto tab = bar.tabWithTag(TagBarWidget::kFirstTabTag + index);
    return tab ? tab->tagBarName.lock() : nullptr;
  }

  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<Host> host;
};

}  // namespace

TEST_F(TagBarWidgetTest, TitlesThatFitAreSpreadWithoutScrolling) {
  // Two titles of two wide characters: 36 pt each at 18 pt.
  struct Case {
    bool spread;
    double firstX, secondX;
  } cases[] = {
      {true, 248.0 / 3, 248.0 / 3 * 2 + 36},  // three equal gaps of (320 - 72) / 3
      {false, 15, 320 - 15 - 36},               // 15 at both ends, the rest between
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spread);
    auto bar = build({"推荐", "热点"}, 0, c.spread);
    EXPECT_FALSE(bar->isTagArrayLongEnough());
    EXPECT_FALSE(bar->tagBarScroView());
    auto first = bar->tabWithTag(1000), second = bar->tabWithTag(1001);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->superviewPtr(), bar.get());
    EXPECT_NEAR(first->frame().x(), c.firstX, 1e-9);
    EXPECT_NEAR(second->frame().x(), c.secondX, 1e-9);
    EXPECT_EQ(first->frame().size, (gfx::Size{36, 40}));
    bar->removeFromSuperview();
  }
}

TEST_F(TagBarWidgetTest, OverflowingTitlesScrollAndTheSelectedTabIsCentredWithinTheContent) {
  // Six titles of four wide characters: 6 × 72 + 30 + 5 × 15 = 537 > 320.
  const std::vector<std::string> titles{"第一类别", "第二类别", "第三类别", "第四类别", "第五类别", "第六类别"};
  auto bar = build(titles);
  ASSERT_TRUE(bar->isTagArrayLongEnough());
  auto scroll = bar->tagBarScroView();
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->contentSize(), (gfx::Size{537, 40}));
  EXPECT_EQ(bar->tagBarOffsetXArray, (std::vector<float>{15, 102, 189, 276, 363, 450}));

  // A tap on a tab selects it; the tab is brought to the middle: 189 - (320 - 72) / 2 = 65.
  ASSERT_TRUE(driver.tap("第三类别"));
  EXPECT_EQ(bar->selectedIndex, 2);
  EXPECT_EQ(scroll->contentOffset().x, 65);

  bar->selectedTagAtIndex(5);
  EXPECT_EQ(scroll->contentOffset().x, 537 - 320) << "not past the end";
  bar->selectedTagAtIndex(0);
  EXPECT_EQ(scroll->contentOffset().x, 0);
}

TEST_F(TagBarWidgetTest, TheHostHearsOfASelectionWhileTheOldIndexStillHolds) {
  auto bar = build({"推荐", "热点", "视频"});
  ASSERT_TRUE(driver.tap("视频"));
  driver.tap("视频");
  bar->selectedTagAtIndex(1);
  EXPECT_EQ(host->changes, (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {2, 2}, {1, 2}}));
  EXPECT_EQ(bar->selectedIndex, 1);

  // An index without a tab selects nothing.
  bar->selectedTagAtIndex(3);
  bar->selectedTagAtIndex(-1);
  EXPECT_EQ(host->changes.size(), 4u);
  EXPECT_EQ(bar->selectedIndex, 1);
}

TEST_F(TagBarWidgetTest, TitlesFollowTheSwipeBetweenPages) {
  auto bar = build({"推荐", "热点", "视频"});
  // The selected tab is pure red at full size, the others grey at 5/6.
  expectColor(title(*bar, 0)->textColor(), 1, 0, 0);
  EXPECT_EQ(title(*bar, 0)->transform().a, 1);
  expectColor(title(*bar, 1)->textColor(), 0.564, 0.564, 0.564);
  EXPECT_NEAR(title(*bar, 1)->transform().a, 5.0 / 6, 1e-12);

  // Half-way between pages 0 and 1 both titles are half-way.
  bar->changeTitleLabelByOffSetX(160);
  for (int i : {0, 1}) {
    expectColor(title(*bar, i)->textColor(), 0.7385, 0.3095, 0.3095);
    EXPECT_NEAR(title(*bar, i)->transform().a, 11.0 / 12, 1e-12);
    EXPECT_NEAR(title(*bar, i)->transform().d, 11.0 / 12, 1e-12);
  }
  // At the end of the swipe the entered tab has the blended red until the host selects it.
  bar->changeTitleLabelByOffSetX(320);
  expectColor(title(*bar, 1)->textColor(), 0.913, 0.055, 0.055);
  EXPECT_EQ(bar->selectedIndex, 0);
  bar->selectedTagAtIndex(1);
  expectColor(title(*bar, 1)->textColor(), 1, 0, 0);
  expectColor(title(*bar, 0)->textColor(), 0.564, 0.564, 0.564);

  // Past the last page there is no tab to change.
  bar->changeTitleLabelByOffSetX(2 * 320 + 100);
  EXPECT_NEAR(title(*bar, 2)->transform().a, 5.0 / 6 + (1.0 / 6) * (220.0 / 320), 1e-12);
}

TEST_F(TagBarWidgetTest, AnEmptyBarFitsAndHasNoTabs) {
  auto bar = build({});
  EXPECT_FALSE(bar->isTagArrayLongEnough());
  EXPECT_FALSE(bar->tagBarScroView());
  EXPECT_FALSE(bar->tabWithTag(1000));
  EXPECT_TRUE(host->changes.empty());
  // Only the two edge masks.
  EXPECT_EQ(bar->subviews().size(), 2u);
}

TEST_F(TagBarWidgetTest, TheEditTypeKeepsFiftyPointsForThePlusButton) {
  auto bar = build({"推荐", "热点"}, TagBarWidget::TagBarTypeWithEditButton);
  EXPECT_EQ(bar->tagBarShowLength(), 270);
  auto plus = bar->editButton();
  ASSERT_TRUE(plus);
  EXPECT_EQ(plus->frame(), (gfx::Rect{270, 0, 50, 40}));
  EXPECT_EQ(plus->currentTitle(), "+");
  EXPECT_EQ(plus->currentTitleColor(), gfx::Color::rgb255(92, 167, 170));

  auto masks = driver.findAllOf<ui::ImageView>([](const ui::ImageView& v) {
    return v.imageName().find("information_icon_透明遮罩") == 0;
  });
  ASSERT_EQ(masks.size(), 2u);
  std::sort(masks.begin(), masks.end(), [](auto& a, auto& b) { return a->frame().x() < b->frame().x(); });
  EXPECT_EQ(masks[0]->frame(), (gfx::Rect{0, 0, 16, 40}));
  EXPECT_EQ(masks[1]->frame(), (gfx::Rect{320 - 66, 0, 16, 40}));
  EXPECT_TRUE(masks[1]->image()) << "the bundle has the mask";

  ASSERT_TRUE(driver.tap(plus));
  EXPECT_EQ(host->edits, 1);
}

TEST_F(TagBarWidgetTest, AHundredThousandTitlesMakeOnlyTheTabsWithinReachOfTheScreen) {
  std::vector<std::string> titles;
  for (int i = 0; i < 100000; ++i) titles.push_back("频道" + std::to_string(i % 97));
  auto bar = build(titles);
  ASSERT_TRUE(bar->isTagArrayLongEnough());
  auto scroll = bar->tagBarScroView();
  ASSERT_TRUE(scroll);
  ASSERT_EQ(bar->tagBarOffsetXArray.size(), titles.size());
  // Every title has its place, and the content is as long as all of them.
  EXPECT_GT(bar->tagBarOffsetXArray.back(), 100000 * 15.0);
  EXPECT_GT(scroll->contentSize().width, bar->tagBarOffsetXArray.back());
  // A screen and a half of tabs at most, each where the layout put it.
  const size_t bound = 3 * 320 / 15;
  EXPECT_LE(bar->madeTabCount(), bound);
  EXPECT_TRUE(bar->tabWithTag(1000));
  EXPECT_FALSE(bar->tabWithTag(1000 + 5000));

  // Selecting a far tab brings it (made, selected, in place) to the middle; those left behind go.
  bar->selectedTagAtIndex(54321);
  EXPECT_EQ(bar->selectedIndex, 54321);
  EXPECT_EQ(host->changes.back(), (std::pair<int, int>{54321, 0}));
  auto far = bar->tabWithTag(1000 + 54321);
  ASSERT_TRUE(far);
  EXPECT_EQ(far->frame().x(), bar->tagBarOffsetXArray[54321]);
  EXPECT_EQ(far->tagBarName.lock()->text(), titles[54321]);
  expectColor(far->tagBarName.lock()->textColor(), 1, 0, 0);
  EXPECT_NEAR(scroll->contentOffset().x, far->frame().x() - (320 - far->frame().width()) / 2, 1e-6);
  EXPECT_FALSE(bar->tabWithTag(1000));
  EXPECT_LE(bar->madeTabCount(), bound);

  // A neighbour made by a scroll has the unselected look its neighbours were given.
  scroll->setContentOffset({scroll->contentOffset().x + 320, 0}, false);
  int neighbour = -1;
  for (int i = 54321; i < 54321 + 200; ++i) {
    if (bar->tabWithTag(1000 + i)) neighbour = i;
  }
  EXPECT_GT(neighbour, 54321 + 5);
  auto made = bar->tabWithTag(1000 + neighbour);
  ASSERT_TRUE(made);
  expectColor(made->tagBarName.lock()->textColor(), 0.564, 0.564, 0.564);
  EXPECT_NEAR(made->tagBarName.lock()->transform().a, 5.0 / 6, 1e-12);
  // And back at the selected one, it is still the selected one.
  bar->selectedTagAtIndex(54321);
  ASSERT_TRUE(bar->tabWithTag(1000 + 54321));
  expectColor(bar->tabWithTag(1000 + 54321)->tagBarName.lock()->textColor(), 1, 0, 0);

  // A tap on a tab on screen selects it.
  ASSERT_TRUE(driver.tap(bar->tabWithTag(1000 + 54322)));
  EXPECT_EQ(bar->selectedIndex, 54322);
  bar->hideTagBar();
  scroll->setContentOffset({0, 0}, false);
  ASSERT_TRUE(bar->tabWithTag(1000));
  EXPECT_TRUE(bar->tabWithTag(1000)->isHidden()) << "a tab made while the bar is hidden is hidden";
}

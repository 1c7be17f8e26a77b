/*
 * Tests a collection view with a flow layout inside a key, visible window. Tiles supplies both the
 * item count and the cells, and records the selections the delegate is told of. Driver::layout
 * lays out the grid, after which frames, content size and visible cells can be checked. Taps are
 * found by the text of each cell's label. Changing the count takes effect only through reloadData
 * followed by another layout.
 */
#include <gtest/gtest.h>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace {

// One object serves as data source and delegate; count can be changed before reloadData.
class Tiles : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
 public:
  size_t count = 7;
  std::vector<ui::IndexPath> selected;
  size_t numberOfItemsInSection(ui::CollectionView&, size_t) override { return count; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& ip) override {
    auto cell = view.dequeueReusableCell("tile", ip);
    // A reused cell already holds its label, so one is added only to an empty content view;
    // front() is then always that label.
    if (cell->contentView().subviews().empty()) cell->contentView().addSubview(std::make_shared<ui::Label>());
    auto label = std::static_pointer_cast<ui::Label>(cell->contentView().subviews().front());
    // The "tile N" text is what driver.tap and hasText search for.
    label->setText("tile " + std::to_string(ip.item()));
    label->setFrame(cell->contentView().bounds());
    return cell;
  }
  void didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& ip) override { selected.push_back(ip); }
};

// Three 80-point items fit a 300-point line with 10-point insets: full lines spread them out, the
// last line keeps the minimum spacing.
TEST(CollectionView, FlowLayoutWrapsLinesAndTapsSelect) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->itemSize = {80, 60};
  layout->minimumInteritemSpacing = 5;
  layout->minimumLineSpacing = 10;
  layout->sectionInset = {10, 10, 10, 10};
  auto grid = std::make_shared<ui::CollectionView>(gfx::Rect{0, 0, 300, 400}, layout);
  grid->registerCellClass<ui::CollectionViewCell>("tile");
  auto tiles = std::make_shared<Tiles>();
  window->addSubview(grid);
  window->makeKeyAndVisible();
  grid->setDataSource(tiles);
  grid->setDelegate(tiles);
  testing::Driver driver;
  testing::Driver::layout();

  EXPECT_EQ(*grid->frameForItemAtIndexPath({0, 0}), (gfx::Rect{10, 10, 80, 60}));
  // Usable width is 300 - 10 - 10 = 280. Four items would need 4*80 + 3*5 = 335, so three fit,
  // leaving 40 for two gaps of 20. Item 2 sits at 10 + 2*(80+20) = 210.
  EXPECT_EQ(*grid->frameForItemAtIndexPath({0, 2}), (gfx::Rect{210, 10, 80, 60}));  // spread: spacing 50
  // Second line: 10 inset + 60 height + 10 line spacing = y 80.
  EXPECT_EQ(*grid->frameForItemAtIndexPath({0, 3}), (gfx::Rect{10, 80, 80, 60}));
  // Seven items make lines of 3, 3 and 1. The third line is at 80 + 70 = 150, and its single item
  // starts at the left inset.
  EXPECT_EQ(*grid->frameForItemAtIndexPath({0, 6}), (gfx::Rect{10, 150, 80, 60}));  // alone on the last line
  // 220 points tall, within the 400-point grid, so all seven cells are visible.
  EXPECT_DOUBLE_EQ(grid->contentSize().height, 10 + 3 * 60 + 2 * 10 + 10);
  EXPECT_EQ(grid->visibleCells().size(), 7u);

  ASSERT_TRUE(driver.tap("tile 4"));
  EXPECT_EQ(tiles->selected, std::vector<ui::IndexPath>{(ui::IndexPath{0, 4})});
  EXPECT_TRUE(grid->cellForItemAtIndexPath({0, 4})->isSelected());

  // Reloading with two items clears the selection, and item 4's cell and text disappear.
  tiles->count = 2;
  grid->reloadData();
  testing::Driver::layout();
  EXPECT_TRUE(grid->indexPathsForSelectedItems().empty());
  EXPECT_FALSE(driver.hasText("tile 4"));
}

}  // namespace

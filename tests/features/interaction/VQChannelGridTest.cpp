/*
 * Checks VQChannelGridGeometry's arithmetic and how VQChannelGridsView builds chip views and slot
 * views from models. At width 375, chips are 72×31 and sit 15 points from the edges; columns are
 * 92 points apart and rows 51 points apart. Heights add 20 points between rows and 30 points
 * overall. The view tests build chips on a 375-wide view over a blank 375×667 root and read
 * badges, tags, colours and hidden flags straight from the views built.
 */
#include <gtest/gtest.h>

#include "features/interaction/VQChannelGridsView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/support/ScreenHarness.h"

namespace {

// Type "1" chips are the movable ones and type "2" chips are fixed, as the badge and slot tests
// below show; badge asks for a delete button.
VQChannelCompactGridModel chip(const char* type, bool badge = false) {
  VQChannelCompactGridModel m;
  m.gridContent = "频道";
  m.gridType = type;
  m.isShowDeleteBtn = badge;
  return m;
}

struct GeometryCase {
  double width;
  gfx::Size chip;
};

// Each width maps to its own chip size; for example, 375 gives 72×31, which the frames below build
// on.
TEST(ChannelGridGeometry, ChipSizeIsAQuarterOfTheWidthRoundedUpInSinglePrecision) {
  for (const auto& c : {GeometryCase{320, {58, 25}}, GeometryCase{375, {72, 31}}, GeometryCase{414, {81, 35}}}) {
    EXPECT_EQ(VQChannelGridGeometry(c.width).chipSize(), c.chip) << c.width;
  }
}

TEST(ChannelGridGeometry, RowsOfFourGiveTheHeightAndThePlaces) {
  const VQChannelGridGeometry grid(375);
  EXPECT_EQ(grid.heightFor(0), 0);
  // Five chips fill two rows of four: 2×31 for the chips, plus 20 between the rows, plus 30, which
  // is 112.
  EXPECT_EQ(grid.heightFor(5), 2 * 31 + 20 + 30);
  // Twenty chips make five rows: 5×31 + 4×20 + 30 = 265. Forty make ten: 310 + 180 + 30 = 520.
  EXPECT_EQ(grid.heightFor(20), 265);
  EXPECT_EQ(grid.heightFor(40), 520);
  // Chip 4 starts the second row: x is 15 and y is 15 + 51 = 66. Chip 3 ends the first row at x =
  // 15 + 3×92.
  EXPECT_EQ(grid.frameAt(4), (gfx::Rect{15, 66, 72, 31}));
  EXPECT_EQ(grid.frameAt(3), (gfx::Rect{15 + 3 * 92, 15, 72, 31}));
}

// A column count of zero or less is treated as one, so chip 2 sits at the third row of the only
// column.
TEST(ChannelGridGeometry, AGridWithoutColumnsStillHasOne) {
  for (int columns : {0, -3}) {
    const VQChannelGridGeometry grid(375, columns);
    EXPECT_EQ(grid.frameAt(2), (gfx::Rect{15, 15 + 2 * 51, 72, 31})) << columns;
    EXPECT_EQ(grid.heightFor(2), 2 * 31 + 20 + 30) << columns;
  }
}

class ChannelGridsViewTest : public ScreenHarness {
 protected:
  void SetUp() override {
    showBlank(gfx::Size{375, 667});
    grids = std::make_shared<VQChannelGridsView>(gfx::Rect{0, 0, 375, 300});
  }
  std::shared_ptr<VQChannelGridsView> grids;
};

TEST_F(ChannelGridsViewTest, BadgeOnlyOnMovableChipsAndDefaultColours) {
  // Only the movable chip with a badge shows its delete button; the fixed chip stays without one
  // even though it asked for a badge.
  auto chips = grids->creatGridsWithData({chip("1", true), chip("2", true), chip("1", false)}, {});
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_FALSE(chips[0]->deleteBtn()->isHidden());
  EXPECT_TRUE(chips[1]->deleteBtn()->isHidden());
  EXPECT_TRUE(chips[2]->deleteBtn()->isHidden());
  // Each chip's tag equals its position in the input, which is how the editor maps a chip view
  // back to its model.
  for (size_t p = 0; p < chips.size(); ++p) EXPECT_EQ(chips[p]->tag(), static_cast<int>(p));
  EXPECT_EQ(chips[0]->backgroundColor(), gfx::Color::rgb255(232, 236, 238));
  EXPECT_EQ(chips[0]->contentLabel()->textColor(), gfx::Color::redColor());
  EXPECT_TRUE(chips[0]->tagImageView()->isHidden());

  VQChannelCompactGridModel selected = chip("1");
  selected.isSelected = true;
  selected.backgroundColor = gfx::Color::whiteColor();
  selected.backgroundSelectedColor = gfx::Color::blueColor();
  selected.textSelectedColor = gfx::Color::whiteColor();
  // A selected model draws with its selected background and text colours rather than its plain
  // background.
  auto again = grids->creatGridsWithData({selected}, {});
  EXPECT_EQ(again[0]->backgroundColor(), gfx::Color::blueColor());
  EXPECT_EQ(again[0]->contentLabel()->textColor(), gfx::Color::whiteColor());
}

TEST_F(ChannelGridsViewTest, FixedChipsGetNoSlotAndAnEmptyListClearsTheView) {
  // The fixed chip at index 0 gets no slot, so only two slots are made, and the first of them
  // takes the frame of position 1.
  auto slots = grids->creatGridsBGWithData({chip("2"), chip("1"), chip("1")});
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0]->frame(), VQChannelGridGeometry(375).frameAt(1));
  grids->creatGridsWithData({chip("1"), chip("1")}, {});
  grids->makeGridBGHiden(true);
  for (const auto& slot : slots) EXPECT_TRUE(slot->isHidden());

  // Empty input on both builders removes every subview, and an empty list has a height of 0.
  grids->creatGridsWithData({}, {});
  grids->creatGridsBGWithData({});
  EXPECT_TRUE(grids->subviews().empty());
  EXPECT_EQ(VQChannelGridsView::getGridsViewHeight({}), 0);
}

}  // namespace

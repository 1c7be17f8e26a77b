/*
 * Drives the channel editor, presented over a blank 375×667 root, through its two levels of chips.
 * sortAndDeleteBtn toggles the sort mode: in it the second level hides and movable first-level
 * chips show badges. Taps, long presses, swipes and badge taps go through the harness driver, and
 * settle lets the animations finish. The tests then check the editor's data arrays, the chip
 * views' frames and tags, and the delegate's calls. Frames are compared with VQChannelGridGeometry
 * for the same width.
 */
#include <gtest/gtest.h>

#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQChannelEditViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ScreenHarness.h"

namespace {

// Records every first-level tap the editor reports, in order, so a test can count them and read
// their id and index.
class Reporter : public VQChannelEditVCDelegate {
 public:
  void handleGridClickWithGridId(const std::optional<std::string>& gridId, int index) override {
    taps.push_back({gridId, index});
  }
  std::vector<std::pair<std::optional<std::string>, int>> taps;
};

// Each test starts with the editor already presented and settled, and with its dismiss block
// counting into dismissed.
class ChannelEditTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerInteractionScreens();
    // The root's size fixes the geometry that later checks assume: 375 wide for chip frames and
    // 667 high for the scroll view's height.
    showBlank(gfx::Size{375, 667});
    editor = VQChannelEditViewController::presentFromRootScreen();
    ASSERT_TRUE(editor);
    editor->dismissViewControllerBlock = [this] { ++dismissed; };
    settle();
  }

  // A chip without content maps to "", so a list of names can always be compared whole.
  std::vector<std::string> names(const std::vector<VQChannelCompactGridModel>& chips) const {
    std::vector<std::string> out;
    for (const auto& c : chips) out.push_back(c.gridContent.value_or(""));
    return out;
  }
  std::vector<std::string> firstNames() const { return names(editor->firstGridsDataArray()); }
  std::vector<std::string> secondNames() const { return names(editor->secondGridsDataArray()); }
  // Converting to nullptr gives screen coordinates, which is what the driver's swipe takes.
  gfx::Point centreOnScreen(const ui::View& view) const {
    return view.convertPoint(view.bounds().center(), nullptr);
  }
  // at() throws for a position past the end, which fails the test instead of reading out of range.
  std::shared_ptr<VQChannelCompactGrid> firstChip(size_t p) const { return editor->firstGridsArray().at(p); }
  // The button toggles the mode, so a second call leaves the sort mode again.
  void enterSortMode() {
    ASSERT_TRUE(driver.tap(editor->sortAndDeleteBtn()));
    settle();
  }

  std::shared_ptr<VQChannelEditViewController> editor;
  int dismissed = 0;
};

TEST_F(ChannelEditTest, OpensWithFortyAndTwentyChipsAndTheFirstThreeFixed) {
  ASSERT_EQ(editor->firstGridsDataArray().size(), 40u);
  ASSERT_EQ(editor->secondGridsDataArray().size(), 20u);
  EXPECT_EQ(firstNames().front(), "格子0");
  EXPECT_EQ(secondNames().front(), "格子40");
  // The scroll view fills the 667-point screen less 64 and 35 points.
  EXPECT_EQ(editor->scrollView()->frame().height(), 667 - 64 - 35);
  EXPECT_TRUE(driver.hasText("格子12"));

  enterSortMode();
  EXPECT_EQ(editor->sortAndDeleteBtn()->currentTitle(), "完成");
  EXPECT_TRUE(editor->secondGridsView()->isHidden());
  // Chips 0 to 2 are fixed: in the sort mode they get no badge, while chips 3 to 5 do.
  for (size_t p = 0; p < 6; ++p) EXPECT_EQ(firstChip(p)->deleteBtn()->isHidden(), p <= 2) << p;
}

// The first editor is closed and a new one presented; a single pump shows it with its panel height
// still changing.
TEST_F(ChannelEditTest, BlankTapsCloseOnlyOnceThePanelHasOpened) {
  editor->dismissViewController(false);
  settle();
  editor = VQChannelEditViewController::presentFromRootScreen();
  editor->dismissViewControllerBlock = [this] { ++dismissed; };
  testing::Driver::pump();  // shown, its panel still opening
  ASSERT_TRUE(editor->isScrollViewChangedHeight());
  // While the panel is still opening, a blank tap must neither call the dismiss block nor close
  // the editor.
  driver.tapAt({20, 667 - 20});  // a blank tap while the panel still opens
  settle();
  EXPECT_EQ(dismissed, 0);
  EXPECT_TRUE(editor->presentingViewController());

  driver.tapAt({20, 667 - 20});  // below the chips of both levels
  settle();
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(editor->presentingViewController());
}

TEST_F(ChannelEditTest, FirstLevelTapsGoToTheDelegateOnlyOutsideTheSortMode) {
  // With no delegate set, a tap has nowhere to go and must do nothing.
  ASSERT_TRUE(driver.tap(firstChip(4)->contentLabel()));  // no delegate yet: nothing happens
  settle();
  auto reporter = std::make_shared<Reporter>();
  editor->delegate = reporter;
  ASSERT_TRUE(driver.tap(firstChip(4)->contentLabel()));
  settle();
  ASSERT_EQ(reporter->taps.size(), 1u);
  // A first-level tap reports no grid id, only the chip's index.
  EXPECT_FALSE(reporter->taps[0].first);
  EXPECT_EQ(reporter->taps[0].second, 4);
  enterSortMode();
  ASSERT_TRUE(driver.tap(firstChip(4)->contentLabel()));
  settle();
  // In the sort mode a tap goes to no one and the chip stays on the first level.
  EXPECT_EQ(reporter->taps.size(), 1u);
  EXPECT_EQ(editor->firstGridsDataArray().size(), 40u);
}

TEST_F(ChannelEditTest, ASecondLevelChipTappedTwiceQuicklyMovesOnce) {
  // Scrolling 400 points brings the second level into reach of the tap.
  driver.scrollBy(*editor->scrollView(), 400);
  settle();
  auto chip = editor->secondGridsArray().at(2);
  ASSERT_TRUE(driver.tap(chip->contentLabel()));
  ASSERT_TRUE(editor->isGridMoving());
  // This tap comes while isGridMoving is true and must be ignored, so only one chip moves.
  driver.tap(chip->contentLabel());  // the second tap, while the first flies
  settle();
  EXPECT_FALSE(editor->isGridMoving());
  // Chip 42 (index 2 of the second level) joins the end of the first level as level "1": the first
  // level grows 40 to 41 and the second shrinks 20 to 19, with 格子43 moving into index 2.
  ASSERT_EQ(editor->firstGridsDataArray().size(), 41u);
  EXPECT_EQ(firstNames().back(), "格子42");
  EXPECT_EQ(editor->firstGridsDataArray().back().gridLevel, "1");
  ASSERT_EQ(editor->secondGridsDataArray().size(), 19u);
  EXPECT_EQ(secondNames()[2], "格子43");
  // Every chip sits in its slot again.
  const VQChannelGridGeometry grid(375);
  for (size_t p = 0; p < editor->secondGridsArray().size(); ++p) {
    EXPECT_EQ(editor->secondGridsArray()[p]->frame(), grid.frameAt(p)) << p;
  }
}

TEST_F(ChannelEditTest, LongPressEntersTheSortModeAndMovesNothing) {
  const auto before = firstNames();
  const gfx::Rect frame = firstChip(7)->frame();
  // A one-second press enters the sort mode without starting a drag, so order, frame and scrolling
  // stay as they were.
  ASSERT_TRUE(driver.longPress(firstChip(7)->contentLabel(), 1.0));
  settle();
  EXPECT_TRUE(editor->isEditting());
  EXPECT_EQ(editor->sortAndDeleteBtn()->currentTitle(), "完成");
  EXPECT_EQ(firstNames(), before);
  EXPECT_EQ(firstChip(7)->frame(), frame);
  EXPECT_TRUE(editor->scrollView()->isScrollEnabled());
}

TEST_F(ChannelEditTest, DraggingChipFiveOntoTenShiftsTheChipsBetweenBack) {
  enterSortMode();
  // Dragging chip 5 onto chip 10 lifts 格子5 out, shifts 格子6..格子10 down into positions 5..9, and
  // drops 格子5 at 10, leaving 格子11 at 11.
  driver.swipe(centreOnScreen(*firstChip(5)), centreOnScreen(*firstChip(10)));
  settle();
  auto names = firstNames();
  EXPECT_EQ(names[10], "格子5");
  for (size_t p = 5; p < 10; ++p) EXPECT_EQ(names[p], "格子" + std::to_string(p + 1)) << p;
  EXPECT_EQ(names[11], "格子11");
  // Dropped, it settles in the slot it claimed, and the chips' tags follow their places.
  const VQChannelGridGeometry grid(375);
  for (size_t p = 0; p < 12; ++p) {
    EXPECT_EQ(firstChip(p)->tag(), static_cast<int>(p));
    EXPECT_EQ(firstChip(p)->frame(), grid.frameAt(p)) << p;
    EXPECT_FALSE(firstChip(p)->isHidden());
  }
  // Scrolling is turned off during a drag and must be turned back on after the drop.
  EXPECT_TRUE(editor->scrollView()->isScrollEnabled());
}

TEST_F(ChannelEditTest, FixedChipsNeitherMoveNorGiveWay) {
  enterSortMode();
  const auto before = firstNames();
  // The first swipe starts on a fixed chip and the second drops onto one; neither may change the
  // order.
  driver.swipe(centreOnScreen(*firstChip(1)), centreOnScreen(*firstChip(6)));  // a fixed chip
  settle();
  EXPECT_EQ(firstNames(), before);
  driver.swipe(centreOnScreen(*firstChip(4)), centreOnScreen(*firstChip(1)));  // onto a fixed chip
  settle();
  EXPECT_EQ(firstNames(), before);
}

// Only a drag that began moves a chip: a finger drawn over the first chip outside the sort mode (the
// chip a drag would name before any began, and a fixed one) leaves it in place and in sight.
TEST_F(ChannelEditTest, AFingerDrawnOverAChipNoDragBeganOnMovesNothing) {
  // Outside the sort mode chip 0 is the fixed chip a drag would start with, so it must stay
  // visible in its own frame.
  const auto before = firstNames();
  const gfx::Rect frame = firstChip(0)->frame();
  driver.swipe(centreOnScreen(*firstChip(0)), centreOnScreen(*firstChip(6)));
  settle();
  EXPECT_EQ(firstNames(), before);
  EXPECT_EQ(firstChip(0)->frame(), frame);
  EXPECT_FALSE(firstChip(0)->isHidden());
  EXPECT_TRUE(editor->scrollView()->isScrollEnabled());
}

TEST_F(ChannelEditTest, ABadgeSendsTheChipToTheEndOfTheHiddenSecondLevel) {
  enterSortMode();
  // With the sort mode on, chip 6's badge sends 格子6 to the end of the second level as level "2":
  // the first level goes 40 to 39 and the second 20 to 21.
  ASSERT_TRUE(driver.tap(firstChip(6)->deleteBtn()));
  settle();
  ASSERT_EQ(editor->firstGridsDataArray().size(), 39u);
  EXPECT_EQ(firstNames()[6], "格子7");
  ASSERT_EQ(editor->secondGridsDataArray().size(), 21u);
  EXPECT_EQ(secondNames().back(), "格子6");
  EXPECT_EQ(editor->secondGridsDataArray().back().gridLevel, "2");
  EXPECT_TRUE(editor->secondGridsView()->isHidden());
  // The chip that moved into position 6 is movable and the mode is still on, so it shows a badge
  // as well.
  EXPECT_FALSE(firstChip(6)->deleteBtn()->isHidden());

  enterSortMode();  // "完成": the second level shows again, without badges
  EXPECT_FALSE(editor->secondGridsView()->isHidden());
  EXPECT_TRUE(editor->secondGridsArray().back()->deleteBtn()->isHidden());
  // The content height is the first level's height, a 35-point gap, then the second level's
  // height, both taken from the arrays' current counts.
  EXPECT_EQ(editor->scrollView()->contentSize().height,
            VQChannelGridsView::getGridsViewHeight(editor->firstGridsDataArray()) + 35 +
                VQChannelGridsView::getGridsViewHeight(editor->secondGridsDataArray()));
}

}  // namespace

// The sort button's title stands inside its rounded border with room on both sides, in either mode.
TEST_F(ChannelEditTest, TheSortButtonsTitleKeepsClearOfItsBorder) {
  // Pass 0 checks the idle title and pass 1 the sort-mode title; enterSortMode at the end of each
  // pass toggles the mode.
  for (int mode = 0; mode < 2; ++mode) {
    auto button = editor->sortAndDeleteBtn();
    const gfx::Rect frame = button->convertRect(button->bounds(), editor->view().get());
    const auto image = drawn::picture(*editor->view());
    // The middle rows, where the border is only its two upright sides.
    const double top = frame.minY() + 6, height = frame.height() - 12;
    const auto ink = [&](double from, double to) {
      return drawn::count(*image, {frame.minX() + from, top, to - from, height}, drawn::dark);
    };
    // More than 20 dark pixels between the two 6-point margins show that the title was drawn.
    EXPECT_GT(ink(6, frame.width() - 6), 20u) << button->currentTitle();
    // The band from 2 to 6 points inside each side must hold no ink; the first 2 points are left
    // to the border itself.
    EXPECT_EQ(ink(2, 6), 0u) << button->currentTitle() << ": jammed on the left";
    EXPECT_EQ(ink(frame.width() - 6, frame.width() - 2), 0u) << button->currentTitle() << ": jammed on the right";
    enterSortMode();
  }
}

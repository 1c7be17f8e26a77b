/*
 * Tests the panel of extra input functions that VQMoreFunctionView::getInstance builds on a host
 * view: how its tiles are laid out on one page, how a tile looks while pressed, and how tile taps
 * reach a delegate. Before each test the fixture registers input, shows a blank screen, builds the
 * panel on that screen's view, gives it a recording delegate and pumps the driver. tile(tag) looks
 * a button up in the panel's scroll view, where tag 100 is the photo tile and 101 the camera tile.
 */
#include <gtest/gtest.h>

#include "input/InputRegistration.h"
#include "input/VQItemIconButton.h"
#include "input/VQMoreFunctionView.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"

namespace {

// Each callback appends a fixed string, so a test can check both which tiles reached the delegate
// and in what order.
struct RecordingDelegate : VQMoreFunctionViewDelegate {
  std::vector<std::string> taps;
  void moreFunctionViewPhotoAlbumBtnClick() override { taps.push_back("photo"); }
  void moreFunctionViewTakePhotosBtnClick() override { taps.push_back("camera"); }
};

class VQMoreFunctionViewTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerInput();
    screen = showBlank();
    host = screen->view();
    panel = VQMoreFunctionView::getInstance(host);
    panel->setMoreFunction_delegate(delegate);
    driver.pump();
  }
  // The panel starts just below the host's bottom edge, as the first test checks, so a tap there
  // would miss. This sets its top to the host height minus the panel height and keeps its width
  // and height.
  void slideUp() {
    panel->setFrame({0, host->frame().height() - panel->frame().height(), panel->frame().width(), panel->frame().height()});
  }
  // Yields null if no view has the tag or the tagged view is not a VQItemIconButton.
  std::shared_ptr<VQItemIconButton> tile(int tag) const {
    return std::dynamic_pointer_cast<VQItemIconButton>(panel->myScrollView()->viewWithTag(tag));
  }

  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<ui::View> host;
  std::shared_ptr<VQMoreFunctionView> panel;
  // The fixture owns this shared pointer, so the recorder stays alive for the whole test whatever
  // the panel keeps of it.
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

}  // namespace

TEST_F(VQMoreFunctionViewTest, TwoTilesMakeOnePageInTheFirstRow) {
  const double width = ui::Screen::main().bounds().width();
  // The panel sits at y equal to the host height, just off screen, at the full screen width and
  // the fixed layout height.
  EXPECT_EQ(panel->frame(), (gfx::Rect{0, host->frame().height(), width, VQMoreFunctionView::kLayoutHeight}));
  auto grid = panel->myScrollView();
  // A content width equal to the frame width means a single page, which the page control confirms.
  EXPECT_EQ(grid->contentSize(), (gfx::Size{width, grid->frame().height()}));
  EXPECT_EQ(panel->myPageControl()->numberOfPages(), 1);

  // e is the side of a square tile: the width less 60 and 90, split four ways, so a 320-point
  // screen gives (320 - 150) / 4 = 42.5. d is half of the grid height less 30, the height of one
  // tile with its title.
  const double e = (width - 60 - 90) * 0.25;
  const double d = (grid->frame().height() - 30) * 0.5;
  ASSERT_EQ(grid->subviews().size(), 6u);  // per tile: a plain view, the button, the title
  EXPECT_EQ(tile(100)->frame(), (gfx::Rect{30, 10, e, e}));
  EXPECT_EQ(tile(101)->frame(), (gfx::Rect{30 + e + 30, 10, e, e}));
  // The first subview is the first tile's plain view, which spans the icon and its title, d points
  // tall.
  EXPECT_EQ(grid->subviews()[0]->frame(), (gfx::Rect{30, 10, e, d}));
  auto title = std::dynamic_pointer_cast<ui::Label>(grid->subviews()[5]);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "拍摄");
  // The title sits right under its button, from y 10 + e down to the bottom of the tile, d - e
  // points.
  EXPECT_EQ(title->frame(), (gfx::Rect{30 + e + 30, 10 + e, e, d - e}));
  EXPECT_EQ(tile(100)->layer().cornerRadius, 5);
  EXPECT_EQ(tile(100)->layer().borderWidth, 0.5);
  EXPECT_TRUE(tile(100)->layer().masksToBounds);
}

TEST_F(VQMoreFunctionViewTest, ATileShowsItsIconOnlyWhilePressed) {
  auto photo = tile(100);
  EXPECT_FALSE(photo->currentImage());
  photo->setHighlighted(true);
  EXPECT_EQ(photo->currentImage(), gfx::Image::named("1"));
  EXPECT_EQ(photo->backgroundColor(), gfx::Color::lightGrayColor());
  photo->setHighlighted(false);
  EXPECT_FALSE(photo->currentImage());
  EXPECT_EQ(photo->backgroundColor(), gfx::Color::clearColor());
}

TEST_F(VQMoreFunctionViewTest, TapsOnTheTilesReachTheDelegate) {
  slideUp();
  ASSERT_TRUE(driver.hasText("照片"));
  ASSERT_TRUE(driver.tap(tile(100)));
  ASSERT_TRUE(driver.tap(tile(101)));
  EXPECT_EQ(delegate->taps, (std::vector<std::string>{"photo", "camera"}));

  // Clearing the delegate with an empty pointer must make the later taps record nothing and not
  // fail.
  panel->setMoreFunction_delegate({});
  driver.tap(tile(100));
  // The panel's own tag matches neither tile, so this call must reach no delegate method.
  panel->itemIconClick(*panel);  // a tag of no tile
  EXPECT_EQ(delegate->taps.size(), 2u);
}

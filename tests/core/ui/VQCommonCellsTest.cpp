/*
 * Checks the shared table cells and the cell helpers in VQCommon. Row heights come from the text,
 * font scale, cell type, accessory and spacing, and the image cell refreshes its label, icon and
 * constraints. Other tests cover the right button's callback, the separator line and arrow kept
 * one per row across reuse, and the plain cell's highlight colour. The right-image cells loaded
 * from nibs must show their placeholder pictures. Heights depend on the font scale stored in user
 * defaults, so the scale is set before measuring.
 */
#include <gtest/gtest.h>

#include "core/store/VQUserDefaultsKeys.h"
#include "core/ui/CoreUIScreens.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQCommonImageTableViewCell.h"
#include "core/ui/VQCommonTableViewCell.h"
#include "core/ui/VQRightImageTableViewCell.h"
#include "core/ui/theme/VQColor.h"
#include "platform/base/UserDefaults.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Nib.h"
#include "tests/support/KeyWindow.h"

namespace {

// Forty wide characters, long enough to wrap over several lines at each font scale used.
const std::string kForty = [] {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "字";
  return text;
}();

// The cells read the scale from user defaults under kSystemFontSizeScale, so this changes the next
// measurement.
void setFontScale(float scale) {
  base::UserDefaults::standard().setFloat(scale, VQUserDefaultsKeys::kSystemFontSizeScale);
}

}  // namespace

// The screen is 375 points wide; a wide character is as wide as its font size and a line 1.25 × it.
TEST(VQCommonCellsTest, SimpleRowHeightFollowsTheFontScale) {
  struct Case {
    float scale;  // 0: never chosen
    std::string text;
    float height;
  } cases[] = {
      {0, "", 44},        // 0 + 20, at least 44
      {0, "设置", 44},    // 24 + 20
      {0, kForty, 92},    // 17 per line in 325: 3 lines of 23.75 -> 72, + 20
      {1.5, "", 44},      // 0 + 30
      {1.5, "设置", 66},  // 28.5-point font: 35.625 -> 36, + 30
      {1.5, kForty, 173}, // 11 per line: 4 lines -> 142.5 -> 143, + 30
  };
  // The scale is stored before each measurement because the height reads it at call time, and it
  // persists from one case to the next.
  for (const auto& c : cases) {
    setFontScale(c.scale);
    EXPECT_EQ(VQCommonTableViewCell::cellHeightByStr(c.text), c.height) << c.scale << " " << c.text;
  }
}

TEST(VQCommonCellsTest, ImageRowHeightByTypeAccessoryAndSpace) {
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += "字";
  struct Case {
    std::string text;
    int type, accessory;
    double fontSize, space, height;
  } cases[] = {
      {"", 1, 0, 15, 10, 19 + 20},     // an empty text measures as one line of "你"
      {"短", 1, 0, 15, 0, 19},
      {"短", 0, 0, 15, 30, 50},        // short with an icon: 50 whatever the space
      {"", 0, 1, 15, 30, 50},
      {sixty, 0, 0, 15, 10, 57 + 20},  // 21 per line in 325: 3 lines -> 56.25 -> 57
      {sixty, 0, 9, 15, 10, 57 + 20},  // an unknown accessory takes no width
      {sixty, 0, 1, 15, 10, 75 + 20},  // disclosure: 291 wide, 19 per line: 4 lines
      {sixty, 0, 2, 15, 10, 75 + 20},  // detail disclosure: 257 wide, 17 per line: 4 lines
      {sixty, 2, 0, 15, 10, 0},
  };
  // For type 1 a 15-point line is 15 × 1.25 = 18.75, rounded up to 19, plus the space; type 2
  // gives 0 whatever the text.
  for (const auto& c : cases) {
    EXPECT_EQ(VQCommonImageTableViewCell::getCellHeight(c.text, c.type, c.accessory, c.fontSize, c.space), c.height)
        << c.type << "/" << c.accessory << " " << c.text.size();
  }
}

TEST(VQCommonCellsTest, ImageRowRefreshAndRightButton) {
  registerCoreUIScreens();
  auto cell = VQCommonImageTableViewCell::getInstance();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "VQCommonImageTableViewCell");
  cell->content = "党员";
  cell->contentColor = VQColor::color333();
  cell->fontSize = 17;
  // refreshView applies the content, colour and font size; with no image the icon hides and the
  // label starts 15 points in.
  cell->refreshView();
  EXPECT_EQ(cell->contentLable.lock()->text(), "党员");
  EXPECT_EQ(cell->contentLable.lock()->font(), gfx::Font::systemFont(17));
  EXPECT_EQ(cell->contentLableLeftSpaceConstraint.lock()->constant(), 15);
  EXPECT_EQ(cell->contentLableHeightConstraint.lock()->constant(), 22);  // 21.25 rounded up
  EXPECT_TRUE(cell->iconImageView.lock()->isHidden());

  cell->image = "tab_me";
  cell->refreshView();
  // With an image set, the label moves to 50 and takes a 50-point height.
  EXPECT_EQ(cell->contentLableLeftSpaceConstraint.lock()->constant(), 50);
  EXPECT_EQ(cell->contentLableHeightConstraint.lock()->constant(), 50);
  EXPECT_FALSE(cell->iconImageView.lock()->isHidden());
  EXPECT_EQ(cell->iconImageView.lock()->imageName(), "tab_me");

  // The right button reports the row's index; a disabled one reports nothing.
  auto screen = std::make_shared<ui::ViewController>();
  auto window = showInKeyWindow(screen);
  screen->view()->addSubview(cell);
  // initIndex(3) sets the value the right button reports as its tag.
  cell->initIndex(3);
  std::vector<int> taps;
  cell->rightButtonClickBlock = [&](int tag) { taps.push_back(tag); };
  testing::Driver driver;
  EXPECT_TRUE(driver.tap(cell->rightButton.lock()));
  cell->setRightButtonEnable(false);
  driver.tap(cell->rightButton.lock());
  EXPECT_EQ(taps, std::vector<int>{3});
}

TEST(VQCommonCellsTest, LinesAndArrowStayOnePerRow) {
  auto cell = std::make_shared<ui::TableViewCell>();
  cell->setFrame({0, 0, 375, 60});
  auto countLines = [&] {
    int lines = 0;
    for (const auto& sub : cell->subviews()) lines += sub->tag() == VQCommon::kSeparatorLineTag;
    return lines;
  };
  // Three calls stand for the cell being reused; the line is found by its tag and must not be
  // added again.
  for (int reuse = 0; reuse < 3; ++reuse) VQCommon::configCommonCellUI(*cell, 60);
  EXPECT_EQ(countLines(), 1);
  auto arrow = std::dynamic_pointer_cast<ui::ImageView>(cell->accessoryView());
  ASSERT_TRUE(arrow);
  // The arrow accessory is a 7 × 14 image view whose picture loads.
  EXPECT_EQ(arrow->frame().size, (gfx::Size{7, 14}));
  EXPECT_TRUE(arrow->image());
  auto line = cell->viewWithTag(VQCommon::kSeparatorLineTag);
  // The line sits at the foot of the 60-point row: y = 60 − 0.5.
  EXPECT_EQ(line->frame(), (gfx::Rect{0, 59.5, 375, 0.5}));
  EXPECT_EQ(line->backgroundColor(), VQColor::borderColor());

  VQCommon::configureSeparatorLine(*cell, {10, 15, 5, 1});
  EXPECT_EQ(countLines(), 1);
  // The insets give x = 15, y = 10, width 375 − 15 − 5 = 355 and height 1, replacing the earlier
  // line rather than adding one.
  EXPECT_EQ(cell->viewWithTag(VQCommon::kSeparatorLineTag)->frame(), (gfx::Rect{15, 10, 355, 1}));
  VQCommon::configCenterLineCellUI(*cell, 12);
  // The separator inset is 12 on the left and right only.
  EXPECT_EQ(cell->separatorInset(), (gfx::EdgeInsets{0, 12, 0, 12}));
}

TEST(VQCommonCellsTest, PlainRowHighlightsInTheThemeColour) {
  VQCommonTableViewCell cell;
  EXPECT_EQ(cell.selectionStyle(), ui::TableViewCellSelectionStyle::None);
  EXPECT_EQ(cell.backgroundColor(), VQColor::backgroundColor());
  // Highlighting swaps the background to the theme's highlight colour and back, while the system
  // selection style stays off.
  cell.setHighlighted(true, false);
  EXPECT_EQ(cell.backgroundColor(), VQColor::tableViewCellHighlightedColor());
  cell.setHighlighted(false, false);
  EXPECT_EQ(cell.backgroundColor(), VQColor::backgroundColor());
}

TEST(VQCommonCellsTest, RightImageRowsShowTheirPlaceholders) {
  registerCoreUIScreens();
  auto avatar = ui::Nib::first<VQRightImageTableViewCell>("VQRightImageTableViewCell");
  auto photo = ui::Nib::first<VQRight57ImageTableViewCell>("VQRight57ImageTableViewCell");
  ASSERT_TRUE(avatar);
  ASSERT_TRUE(photo);
  // An empty image string leaves each cell on its own placeholder picture.
  avatar->viewWithTitle("头像", "");
  photo->viewWithTitle("证件照", "");
  EXPECT_EQ(avatar->titleLabel.lock()->text(), "头像");
  EXPECT_EQ(avatar->rightImageView.lock()->imageName(), "个人中心-默认头像");
  EXPECT_TRUE(avatar->rightImageView.lock()->image());
  // The avatar is rounded with radius 25; the photo keeps square corners and fills its frame while
  // keeping its aspect.
  EXPECT_EQ(avatar->rightImageView.lock()->layer().cornerRadius, 25);
  EXPECT_EQ(photo->rightImageView.lock()->imageName(), "Me_证件照");
  EXPECT_EQ(photo->rightImageView.lock()->layer().cornerRadius, 0);
  EXPECT_EQ(photo->rightImageView.lock()->contentMode(), ui::ContentMode::ScaleAspectFill);
}

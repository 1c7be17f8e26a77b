/*
 * Tests the organization home table cells, each loaded from a registered nib. They cover the rank
 * badge colours on reuse, the colouring of the two counts in the member sentence, the height of a
 * unit row, that two quick switch taps give one change, a statistics row with fewer than three
 * items, and the avatar placeholder on reuse. `SetUp` must register the nibs before `make` looks a
 * cell up by its `kIdentifier`.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/organization/VQOrganizationHomeCells.h"
#include "features/shared/VQOrganizationTextHeight.h"
#include "platform/gfx/AttributedString.h"
#include "platform/base/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ScreenHarness.h"

namespace {

class OrganizationHomeCellsTest : public ScreenHarness {
 protected:
  // Registration runs for each test before any `make` call, since `ui::Nib::first` finds the cell
  // through the registered nibs.
  void SetUp() override { registerOrganizationHomeNibs(); }
  template <class Cell>
  static std::shared_ptr<Cell> make() {
    return ui::Nib::first<Cell>(Cell::kIdentifier);
  }
};

// This turns 0–255 components into opaque fractions. For example, (231, 30, 29) becomes about
// (0.906, 0.118, 0.114, 1).
gfx::Color rgb(int r, int g, int b) { return gfx::Color::rgba(r / 255.0, g / 255.0, b / 255.0, 1); }

}  // namespace

TEST_F(OrganizationHomeCellsTest, TheFirstThreePlacesGetColouredBadgesAndTheRestDarkDigits) {
  struct Case {
    int tag;
    gfx::Color badge;
    gfx::Color digits;
  };
  // Tags 0 to 2 get coloured badges with white digits. Tag 3 stands for every later place: a clear
  // badge with dark digits.
  const Case cases[] = {{0, rgb(231, 30, 29), gfx::Color::whiteColor()},
                        {1, rgb(228, 118, 30), gfx::Color::whiteColor()},
                        {2, rgb(231, 163, 29), gfx::Color::whiteColor()},
                        {3, gfx::Color::clearColor(), VQColor::color333()}};
  auto cell = make<VQOrganizationHomePersonalRankingTableViewCell>();
  // A row reused from a top place must lose its colours.
  for (const Case& c : {cases[0], cases[3], cases[1], cases[2], cases[3]}) {
    cell->setTag(c.tag);
    cell->refreshView(VQOrganizationHomePersonalRankingCellModel{"张伟", "第一党支部", "演示单位", "99", std::to_string(c.tag + 1)});
    EXPECT_EQ(cell->rankNumBg->backgroundColor(), c.badge) << c.tag;
    EXPECT_EQ(cell->rankNumLabel->textColor(), c.digits) << c.tag;
    EXPECT_EQ(cell->rankNumLabel->text(), std::to_string(c.tag + 1));
  }
  EXPECT_EQ(cell->scoreLabel->text(), "99");
}

TEST_F(OrganizationHomeCellsTest, TheCountSentenceColoursExactlyBothCounts) {
  using Cell = VQOrganizationHomePersonHeaderTableViewCell;
  struct Case {
    std::string branch;
    size_t personsAt;
  };
  // `personsAt` is the UTF-16 index where the person count starts. A five-character branch name
  // plus the four-character prefix gives 9. An empty branch gives 4.
  for (const Case& c : {Case{"第一党支部", 5 + 4}, Case{"", 4}}) {
    auto cell = make<Cell>();
    cell->configureCellWithLeaderNumber(3, 30, c.branch);
    const gfx::AttributedString text = cell->titleLabel->attributedText();
    EXPECT_EQ(text.string(), c.branch + "共有党员30人（其中领导干部3人）");
    auto colourAt = [&](size_t i) { return text.attributesAt(i).foregroundColor; };
    const size_t length = base::utf16Length(text.string());
    for (size_t i = 0; i < length; ++i) {
      // The person count spans three units: two digits and the unit character.
      const bool persons = i >= c.personsAt && i < c.personsAt + 3;     // "30人"
      // The leader count is the two units just before the closing bracket. For a length L, these
      // are indices L-3 and L-2.
      const bool leaders = i >= length - 3 && i < length - 1;           // "3人" before "）"
      EXPECT_EQ(colourAt(i), (persons || leaders) ? VQColor::themeColor() : VQColor::color333()) << c.branch << " " << i;
    }
  }
}

TEST_F(OrganizationHomeCellsTest, OrganisationRowsGrowWithTheirNameRoundedUpInSinglePrecision) {
  using Cell = VQOrganizationHomeUnitTableViewCell;
  const std::string longName(40, 'x');
  // The available width is the screen width less the row's 29- and 32-point margins.
  const double width = ui::Screen::main().bounds().width() - 29 - 32;
  gfx::TextLayoutOptions options;
  options.maxWidth = width;
  const double measured = gfx::TextMetrics::boundingSize(longName + "党组织", VQFont::describeFont(), options).height;
  ASSERT_GT(measured, 30);
  // The expected height is the measured height rounded up as a float, plus 24. For example, 40.3
  // becomes 41 + 24 = 65. `ASSERT_GT(measured, 30)` makes sure the long name really wraps.
  EXPECT_EQ(Cell::cellHeightWithModel({"", longName + "党组织", "1", false}),
            static_cast<double>(std::ceil(static_cast<float>(measured)) + 24.0f));
  // A short name and a default model both fall to the 50-point minimum.
  EXPECT_EQ(Cell::cellHeightWithModel({"", "短名", "1", false}), 50);
  EXPECT_EQ(Cell::cellHeightWithModel({}), 50);

  auto cell = make<Cell>();
  // A true last field gives the superior style: the point icon is shown, the arrow is hidden, and
  // the name is inset 10.
  cell->configuerCellWithModel({"", "直属上级", "", true});
  EXPECT_FALSE(cell->leftPointIcon->isHidden());
  EXPECT_TRUE(cell->arrowIcon->isHidden());
  EXPECT_EQ(cell->nameLabelLeftSpaceConstraint, 10);
  cell->configuerCellWithModel({"", "离退休党总支", "9", false});
  EXPECT_EQ(cell->nameLabel->textColor(), VQColor::color999());
  EXPECT_TRUE(cell->leftPointIcon->isHidden());
  EXPECT_EQ(cell->iconWidthConstraint, 0);
}

TEST_F(OrganizationHomeCellsTest, TwoQuickTapsOnTheSwitchGiveOneChange) {
  auto cell = make<VQOrganizationHomeSwitchTableViewCell>();
  // The cell is placed in a shown view and laid out so that the driver's taps land on its buttons.
  cell->setFrame({0, 100, 375, 60});
  showBlank()->view()->addSubview(cell);
  cell->layoutIfNeeded();
  std::vector<int64_t> chosen;
  cell->switchCallback = [&](int64_t index) { chosen.push_back(index); };
  ASSERT_TRUE(driver.tap(cell->rightButton));
  // The second tap arrives while the slider is moving and is dropped. Only index 2 is reported,
  // and the slider rests on the right half.
  ASSERT_TRUE(driver.tap(cell->leftButton));  // while the first slides
  settle();
  EXPECT_EQ(chosen, (std::vector<int64_t>{2}));
  EXPECT_FALSE(cell->isMoving);
  EXPECT_DOUBLE_EQ(cell->selectedBgLeftSpace, cell->bgView->bounds().width() / 2);
  EXPECT_EQ(cell->rightButton->titleColorForState(ui::ControlStateNormal), rgb(229, 24, 24));
}

TEST_F(OrganizationHomeCellsTest, AStatisticsRecordWithTwoItemsLeavesTheThirdSlotAsItWas) {
  auto cell = make<VQOrganizationHomeStatisticAnalysisItemTableViewCell>();
  // The third slot's text is set before the refresh to show whether the refresh touches it.
  cell->infoNum3->setText("nib");
  VQOrganizationHomeStatisticAnalysisModel model;
  model.configItemArray();
  // `configItemArray` makes three items. Cutting them to two leaves the refresh nothing for the
  // third slot.
  model.itemArray.resize(2);
  model.itemArray[0].infoNum = "30";
  cell->refreshView(model);
  EXPECT_EQ(cell->infoNum1->text(), "30");
  EXPECT_EQ(cell->title2->text(), "党委/党总支数");
  EXPECT_TRUE(cell->icon1->image());
  EXPECT_EQ(cell->infoNum3->text(), "nib");
}

TEST_F(OrganizationHomeCellsTest, ALeaderOrMemberRowReusedForSomeoneWithoutAPictureShowsThePlaceholder) {
  const gfx::Color green = gfx::Color::rgb255(0, 200, 0);
  // `servePicture` serves a green image from the test server and returns its address.
  const std::string picture = drawn::servePicture(server, "/avatar.png", green);
  auto leader = make<VQOrganizationHomeLeaderTableViewCell>();
  auto member = make<VQOrganizationHomePersonTableViewCell>();
  struct Case {
    std::shared_ptr<VQOrganizationHomeLeaderTableViewCell> cell;
    std::function<void(const std::string&)> show;  // a person with that picture address
  };
  // Each case pairs a cell with a function that shows a person with the given picture address.
  const Case cases[] = {
      {leader, [&](const std::string& avatar) { leader->configuerCellWithModel({avatar, "王明", "书记", "1"}); }},
      {member, [&](const std::string& avatar) { member->configuerCellWithModel({avatar, "李华", "", "2", false}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell->reuseIdentifier());
    c.cell->setFrame({0, 0, 375, 70});
    c.show(picture);
    settle();
    c.cell->layoutIfNeeded();
    const gfx::Rect avatar = c.cell->avatarImageView->frame();
    // Green pixels inside the avatar's frame prove the picture loaded, before reuse is tested.
    ASSERT_GT(drawn::count(*drawn::picture(*c.cell), avatar, drawn::near(green)), 0u);
    // An empty address must clear the former picture and fall back to the placeholder image name.
    c.show("");
    settle();
    EXPECT_EQ(drawn::count(*drawn::picture(*c.cell), avatar, drawn::near(green)), 0u)
        << "the row still shows the former person's picture";
    EXPECT_EQ(c.cell->avatarImageView->imageName(), "个人中心-默认头像");
  }
}

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/management/ManagementScreens.h"
#include "features/management/VQIntegralManagementTableHeaderItems.h"
#include "features/management/VQIntegralManagementTableHeaderView.h"
#include "features/management/VQIntegralManagementTableViewCell.h"
#include "features/management/VQIntegralManagementViewCellHeader.h"
#include "features/management/VQIntegralManagementViewController.h"
#include "platform/base/Clock.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ScreenHarness.h"

namespace {

using Screen = VQIntegralManagementViewController;
using Strip = VQIntegralManagementTableHeaderView;
using LevelItem = VQIntegralManagementTableHeaderLevelItem;

VQIntegralManagementViewModel model(const std::string& level, std::vector<std::string> thresholds,
                                    const std::string& points = "0") {
  VQIntegralManagementViewModel m;
  m.name = "演示用户";
  m.level = level;
  m.scores = points;
  m.integralLevelArray = std::move(thresholds);
  return m;
}

class PointsTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerManagementModule();
    signIn();
    showBlank(gfx::Size{375, 667});
  }
  // A strip built now, on the current moment of the manual clock, without settling.
  std::shared_ptr<Strip> strip(const VQIntegralManagementViewModel& m) {
    auto header = Strip::getInstance();
    header->setFrame({0, 0, 375, 140});
    header->setDataModel(m);
    header->configHeader();
    return header;
  }
  static std::vector<bool> lit(const Strip& header) {
    std::vector<bool> result;
    for (const auto& item : header.items()) {
      auto level = std::dynamic_pointer_cast<LevelItem>(item);
      result.push_back(level && level->isHighlighted());
    }
    return result;
  }
};

const std::vector<std::string> kSix = {"0", "50", "100", "200", "400", "800"};

}  // namespace

// The front moves by the ticks of the strip's 0.001 s timer: each level item lights when the ticks
// have carried the front to its x, one after another; a main thread that stalls, and so lets ticks
// go by, holds the front back instead of letting it jump ahead by the time that passed.
TEST_F(PointsTest, LevelItemsLightUpWhenTheTicksCarryTheFrontToThem) {
  auto header = strip(model("4", kSix));
  ASSERT_TRUE(header->isAnimated());
  EXPECT_NEAR(header->progressBarVelocity, 375 / 2.6, 1e-9);
  ASSERT_EQ(header->itemPosXArray.size(), 6u);
  const double v = header->progressBarVelocity;
  const double perTick = Strip::kTickInterval * v;

  // Three seconds pass without the loop turning: the one tick due then moves the front by one tick's
  // way, nothing lights although the time would have carried the front past three items.
  ASSERT_LT(std::floor(header->itemPosXArray[2]) / v, 3.0);
  ASSERT_GT(header->goalPosX / v, 3.0);
  base::Clock::shared().setNow(base::Clock::shared().now() + 3);
  testing::Driver::pump();
  EXPECT_EQ(header->curTime, 1);
  EXPECT_EQ(lit(*header), (std::vector<bool>(6, false)));

  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The ticks that take the front to the item's x, counted from the ticks so far.
    const double ticks = std::floor(header->itemPosXArray[i]) / perTick - header->curTime;
    testing::Driver::advance((ticks - 20) * Strip::kTickInterval);
    EXPECT_FALSE(lit(*header)[i]);
    testing::Driver::advance(40 * Strip::kTickInterval);
    EXPECT_TRUE(lit(*header)[i]);
  }
  EXPECT_TRUE(header->isTimerRunning());
  testing::Driver::advance((header->goalPosX / perTick - header->curTime + 20) * Strip::kTickInterval);
  EXPECT_FALSE(header->isTimerRunning());
  // The avatar is never lit, nor the levels after it.
  EXPECT_EQ(lit(*header), (std::vector<bool>{true, true, true, false, false, false}));
  settle();
  EXPECT_EQ(lit(*header), (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(PointsTest, TheStripCentresTheAvatarAndTheBarGrowsByTheProgressToTheNextLevel) {
  struct Case {
    std::string level;
    std::string points;
    double firstItemX;
    bool scrolls;
    double extra;  // beyond the avatar, in quarters of the screen
    std::vector<std::string> thresholds = kSix;
  };
  const Case cases[] = {
      {"1", "0", 375 * 0.5 - 30, false, 0},
      {"3", "100", 375 * 0.25, true, 0},
      {"3", "150", 375 * 0.25, true, 0.5},
      {"6", "900", 375 * 0.25, true, 0},  // the last level: no second stage
      // Points read by the number they start with; points that are no number leave the bar at the
      // avatar rather than pulling it back below the level held.
      {"3", "150分", 375 * 0.25, true, 0.5},
      {"3", "", 375 * 0.25, true, 0},
      {"3", "暂无", 375 * 0.25, true, 0},
      // The level is the whole number its text starts with.
      {"2.5", "75", 375 * 0.25, true, 0.5},
      {"3级", "150", 375 * 0.25, true, 0.5},
      // A threshold that is no number reads 0: level 1 begins at 0 here, so 25 of 50 is half-way.
      {"1", "25", 375 * 0.5 - 30, false, 0.5, {"未定", "50", "100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level + " " + c.points);
    auto header = strip(model(c.level, c.thresholds, c.points));
    ASSERT_TRUE(header->isAnimated());
    EXPECT_NEAR(header->itemPosXArray[0], c.firstItemX, 1e-3);
    const size_t avatar = static_cast<size_t>(std::stoi(c.level)) - 1;
    EXPECT_FLOAT_EQ(header->itemWidthArray[avatar], 60);
    settle();
    EXPECT_NEAR(header->progressBar->frame().width(), header->goalPosX + c.extra * 375 * 0.25, 1e-3);
    const double centre = header->itemPosXArray[avatar] + 30 - header->scrollView->contentOffset().x;
    if (c.scrolls) {
      EXPECT_NEAR(centre, 375 * 0.5, 1e-3);
    } else {
      EXPECT_DOUBLE_EQ(header->scrollView->contentOffset().x, 0);
      EXPECT_NEAR(centre, 375 * 0.5, 1e-3);
    }
    EXPECT_TRUE(header->scrollView->isUserInteractionEnabled());
    EXPECT_TRUE(header->role->isHidden());
  }
  // At the last level the strip's end meets the screen's right edge.
  auto last = strip(model("6", kSix));
  settle();
  EXPECT_NEAR(last->scrollView->contentSize().width - last->scrollView->contentOffset().x, 375, 1e-3);
}

// How far the ink of a label leans in a picture: the mean x of the ink in the top third of its rows
// less that in the bottom third, set against what an upright face would lean by the same rows (a
// shear of `obliqueness` moves each row right by that much per pixel above the baseline), in pixels.
struct Lean {
  double measured = 0;
  double ofSlant = 0;  // what the shear alone adds between the two bands
};

Lean leanOf(const gfx::Image& image, const gfx::Rect& points, double obliqueness) {
  const double scale = image.scale();
  const int x0 = int(std::floor(points.minX() * scale)), x1 = int(std::ceil(points.maxX() * scale));
  const int y0 = int(std::floor(points.minY() * scale)), y1 = int(std::ceil(points.maxY() * scale));
  const auto ink = [](gfx::Pixel p) { return p.a > 128 && p.r + p.g + p.b < 3 * 200; };
  int top = -1, bottom = -1;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!ink(image.pixelAt(x, y))) continue;
      if (top < 0) top = y;
      bottom = y;
    }
  }
  if (top < 0) return {};
  const int third = (bottom - top + 1) / 3;
  const auto band = [&](int from, int to, double& meanY) {
    double sumX = 0, sumY = 0;
    int n = 0;
    for (int y = from; y < to; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (!ink(image.pixelAt(x, y))) continue;
        sumX += x, sumY += y, ++n;
      }
    }
    meanY = n ? sumY / n : 0;
    return n ? sumX / n : 0;
  };
  double topY = 0, bottomY = 0;
  const double topX = band(top, top + third, topY);
  const double bottomX = band(bottom + 1 - third, bottom + 1, bottomY);
  return {topX - bottomX, obliqueness * (bottomY - topY)};
}

// The current level in the header and every level of the strip are drawn slanted: against the
// same text drawn upright, the top of the glyphs sits further right by the shear, their foot where
// it was, before a level lights up and after.
TEST_F(PointsTest, TheLevelTextsLeanInTheHeaderAndOnTheStrip) {
  auto header = strip(model("4", kSix));
  auto first = std::dynamic_pointer_cast<LevelItem>(header->items().at(0));
  ASSERT_TRUE(first);
  ASSERT_FALSE(first->isHighlighted());
  struct Shot {
    std::string what;
    ui::View& view;
    ui::Label& label;
  };
  const auto check = [&](const Shot& shot) {
    SCOPED_TRACE(shot.what);
    EXPECT_EQ(shot.label.text(), shot.what == "header" ? "Lv4" : "Lv1");
    shot.view.layoutIfNeeded();
    const gfx::Rect area = shot.label.frame();
    const Lean slanted = leanOf(*drawn::picture(shot.view), area, 0.2);
    const auto attributed = shot.label.attributedText();
    shot.label.setText(shot.label.text());  // the same text, font and colour, upright
    const Lean upright = leanOf(*drawn::picture(shot.view), area, 0.2);
    shot.label.setAttributedText(attributed);
    ASSERT_GT(slanted.ofSlant, 2);  // the bands are rows apart
    EXPECT_NEAR(slanted.measured - upright.measured, slanted.ofSlant, 1.5);
  };
  check({"header", *header, *header->currentLevelLabel});
  check({"strip", *first, *first->levelLabel});
  // Lit, the level keeps its slant in the theme colour.
  settle();
  ASSERT_TRUE(first->isHighlighted());
  check({"strip", *first, *first->levelLabel});
  const auto shot = drawn::picture(*first);
  EXPECT_GT(drawn::count(*shot, first->levelLabel->frame(), drawn::near(VQColor::themeColor(), 40)), 10u);
}

// The current level is the user's round avatar, loaded without a placeholder: their picture, or
// without one the empty grey place behind it; never a red disc, nor a picture the user has not got.
TEST_F(PointsTest, TheCurrentLevelShowsTheUsersAvatarOrAnEmptyPlace) {
  const gfx::Color green = gfx::Color::rgb255(0, 200, 0);
  struct Case {
    std::string avatar;
    gfx::Color shown;
  };
  const Case cases[] = {{"", gfx::Color::rgb255(229, 229, 229)},
                        {drawn::servePicture(server, "/avatar.png", green), green}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.avatar);
    auto m = model("2", kSix);
    m.avatar = c.avatar;
    auto header = strip(m);
    settle();
    ASSERT_TRUE(header->avatarItem);
    auto& item = *header->avatarItem;
    item.layoutIfNeeded();
    const auto shot = drawn::picture(item);
    const gfx::Rect disc = item.avatarImageView->frame();
    const gfx::Rect middle{disc.midX() - 20, disc.midY() - 20, 40, 40};
    EXPECT_LT(drawn::count(*shot, middle, drawn::near(VQColor::themeColor())), 40u) << "a red disc";
    // The whole middle of the disc in the one colour: no figure drawn over the empty place.
    EXPECT_GT(drawn::count(*shot, middle, drawn::near(c.shown, 12)), 5500u);
  }
}

TEST_F(PointsTest, LevelsTheTableCannotPlaceShowTheStripStill) {
  struct Case {
    std::string level;
    std::vector<std::string> thresholds;
  };
  // Levels read as the whole number their text starts with, thresholds as single-precision numbers
  // (0 for one that is no number).
  const Case cases[] = {
      {"0", kSix}, {"7", kSix}, {"-1", kSix}, {"0.5", kSix}, {"", kSix}, {"级", kSix}, {"99999999999", kSix},
      {"2", {"0", "50", "50", "200"}}, {"1", {}}, {"2", {"0", "x"}}, {"1", {"10", "未定", "50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    auto header = strip(model(c.level, c.thresholds, "60"));
    EXPECT_FALSE(header->isAnimated());
    EXPECT_FALSE(header->isTimerRunning());
    EXPECT_EQ(header->items().size(), c.thresholds.size());
    EXPECT_FALSE(header->avatarItem);
    settle();
    EXPECT_DOUBLE_EQ(header->progressBar->frame().width(), 0);
  }
}

TEST_F(PointsTest, TaskRowsSizeThemselvesAndShowTheCompletedMarkOnlyWithoutAStatus) {
  VQIntegralManagementTableViewCellModel empty;
  VQIntegralManagementTableViewCell::configData(empty);
  EXPECT_DOUBLE_EQ(empty.cellHeight, 30);

  struct Case {
    std::string over;
    std::string status;
    bool markShown;
  };
  const Case cases[] = {{"1", "已完成3/3", false}, {"1", "", true}, {"0", "", false}, {"2", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.over + c.status);
    VQIntegralManagementTableViewCellModel task;
    task.taskName = "阅读资讯";
    task.taskDescription = "每阅读一篇资讯得1分。";
    task.isTaskCompleted = c.over;
    task.taskCompleteStatusDescription = c.status;
    task.percentage = "+1分";
    VQIntegralManagementTableViewCell::configData(task);
    // Measured straight from the platform's text metrics, rounded up in single precision: the score's
    // width, the name at the screen width and the description beside the score.
    const auto measure = [](const std::string& text, const gfx::Font& font, double width) {
      gfx::TextLayoutOptions options;
      options.maxWidth = width;
      const gfx::Size size = gfx::TextMetrics::boundingSize(text, font, options);
      return std::pair{double(std::ceil(float(size.width))), double(std::ceil(float(size.height)))};
    };
    const double screen = ui::Screen::main().bounds().width();
    const double score = measure("+1分", VQFont::describeFont(), 0).first;
    const double name = measure("阅读资讯", VQFont::describeBoldFont(), screen).second;
    const double description = measure("每阅读一篇资讯得1分。", VQFont::subinfoFont(), screen - 75 - score).second;
    ASSERT_GT(score, 10);
    EXPECT_EQ(task.percentageLabelWidth, score);
    EXPECT_EQ(task.taskNameHeight, name);
    EXPECT_EQ(task.taskDescriptionHeight, description);
    EXPECT_DOUBLE_EQ(task.cellHeight, name + 15 + 5 + description + 10);
    VQIntegralManagementTableViewCell cell;
    cell.refreshView(task);
    EXPECT_EQ(!cell.isTaskCompletedIcon->isHidden(), c.markShown);
    EXPECT_EQ(cell.percentageLabel->textColor(), c.over == "1" ? VQColor::themeColor() : VQColor::color666());
  }
}

TEST_F(PointsTest, TheSentenceColoursTheFirstValueOfEachPlaceholderWhereItStands) {
  struct Case {
    std::string words;
    std::string shown;
    std::vector<std::string> red;
  };
  const Case cases[] = {
      {"已获得[haved]分，上限[all]分", "已获得6分，上限20分", {"6", "20"}},
      {"上限[all]分，再说一次[all]", "上限20分，再说一次20", {"20"}},
      {"今日上限[all]分", "今日上限20分", {"20"}},
      {"", "", {}},
  };
  const gfx::Color red = gfx::Color::rgb255(231, 30, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const auto text = VQIntegralManagementViewCellHeader::sentence("20", "6", c.words, VQFont::describeFont(),
                                                                   VQColor::color666());
    EXPECT_EQ(text.string(), c.shown);
    std::vector<std::string> marked;
    for (const auto& run : text.runs()) {
      if (run.attributes.foregroundColor == red) marked.push_back(text.substring(run.range).string());
    }
    EXPECT_EQ(marked, c.red);
  }
  EXPECT_DOUBLE_EQ(VQIntegralManagementViewCellHeader::getHeaderHeightWithLimitNum("20", "6", ""), 30);
  EXPECT_GT(VQIntegralManagementViewCellHeader::getHeaderHeightWithLimitNum("20", "6", "上限[all]"), 30);
}

TEST_F(PointsTest, AFailureOffersARetryAndLeavingStopsTheStripsTimer) {
  answer(Screen::kPath, {{"code", 500}, {"msg", "忙"}});
  auto root = show(std::make_shared<ui::ViewController>());
  auto screen = ui::Storyboard::instantiateAs<Screen>(Screen::kStoryboard, Screen::kIdentifier);
  ASSERT_TRUE(screen);
  push(screen);
  EXPECT_EQ(screen->title(), "积分管理");
  EXPECT_EQ(screen->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  EXPECT_FALSE(screen->dataModel);

  base::Value data = {{"name", "演示用户"}, {"level", "3"}, {"gain", "120"},
                      {"level_arr", base::Value::array({"0", "50", "100", "200"})},
                      {"words", "上限[all]分"}, {"all", "20"}, {"haved_credit", "6"},
                      {"credit_detail", base::Value::array({{{"title", "每日登录"}, {"over", "1"}}})}};
  answer(Screen::kPath, {{"code", 200}, {"data", data}});
  ASSERT_TRUE(screen->emptyDataView()->singleTapRecognizerBlock);
  ASSERT_TRUE(driver.tap(screen->emptyDataView()));
  testing::Driver::waitUntil([&] { return screen->tableHeaderView() != nullptr; });
  ASSERT_TRUE(screen->dataModel);
  EXPECT_EQ(screen->numberOfRowsInSection(*screen->tableView(), 0), 1u);
  ASSERT_TRUE(screen->tableHeaderView()->isTimerRunning());
  navigation->popViewController(false);
  settle();
  EXPECT_FALSE(screen->tableHeaderView()->isTimerRunning());
}

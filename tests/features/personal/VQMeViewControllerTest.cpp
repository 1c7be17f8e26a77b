// The me page: the header from the current user with the points answer, the refusals of points the
// header cannot show (full marks 0, levels that are no small whole number), and the menu's road to
// the screens of the storyboard "Me".
#include <gtest/gtest.h>

#include <cmath>

#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/management/ManagementScreens.h"
#include "features/personal/VQMeViewController.h"
#include "features/personal/VQSettingViewController.h"
#include "features/personal/VQUserInfoEditViewController.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeView.h"
#include "tests/features/personal/MeScreensFixture.h"
#include "tests/support/DrawnPixels.h"

namespace {

using Page = VQMeViewController;

class MeViewControllerTest : public me_test::MeScreensTest {
 protected:
  std::shared_ptr<Page> openPage(const base::Value& credit) {
    answer(Page::kCreditPath, {{"code", 200}, {"data", credit}});
    return open<Page>(Page::kStoryboard, Page::kIdentifier);
  }
  // Frames of the display link on the clock; the small extra keeps rounding from losing the last.
  static void advanceFrames(int frames) {
    base::RunLoop::main().advance(frames * ui::DisplayLink::kFrameDuration + 1e-7);
  }
  // The pixels of the area (in the window's points) that differ between two pictures of the window.
  static size_t changedPixels(const gfx::Image& before, const gfx::Image& after, const gfx::Rect& area) {
    size_t changed = 0;
    for (int y = int(area.minY() * drawn::kScale); y < int(area.maxY() * drawn::kScale); ++y) {
      for (int x = int(area.minX() * drawn::kScale); x < int(area.maxX() * drawn::kScale); ++x)
        changed += before.pixelAt(x, y) == after.pixelAt(x, y) ? 0 : 1;
    }
    return changed;
  }
};

}  // namespace

TEST_F(MeViewControllerTest, TheHeaderShowsTheCurrentUserAndThePointsAnswer) {
  auto page = openPage({{"level", "3"}, {"gain", "120"}, {"full", "200"}});
  EXPECT_EQ(lastForm(Page::kCreditPath, "token"), "t0k");
  auto header = page->headerView();
  ASSERT_TRUE(header);
  EXPECT_EQ(header->nameLabel->text(), "演示用户");
  EXPECT_EQ(header->unitLabel->text(), "演示单位");
  EXPECT_EQ(header->branchLabel->text(), "第一党支部");
  EXPECT_DOUBLE_EQ(header->scoresImageView->frame().width(), 120.0f / 200.0f * 175.0f);
  EXPECT_EQ(header->levelImageView->imageName(), "Me_lv3");
  EXPECT_TRUE(header->levelImageView->image());
  EXPECT_EQ(header->scoreRatioLabel->text(), "120/200");
  EXPECT_EQ(header->scoreRatioLabel->alpha(), 1);
  EXPECT_EQ(page->tableView->tableHeaderView()->frame().height(), page->dataModel.headerHeight);
}

// A user with empty texts measures to the fixed part alone; a name of two lines grows the header.
TEST_F(MeViewControllerTest, HeaderHeightIsTheThreeTextsPlusTheFixedPart) {
  VQUserInfoHeaderModel empty;
  VQUserInfoHeaderView::configData(empty);
  EXPECT_EQ(empty.headerHeight, 201);

  VQUserInfoHeaderModel longName;
  for (int i = 0; i < 40; ++i) longName.name += "名";
  VQUserInfoHeaderView::configData(longName);
  VQUserInfoHeaderModel oneLine;
  oneLine.name = "名";
  VQUserInfoHeaderView::configData(oneLine);
  EXPECT_GT(longName.nameLabelHeight, oneLine.nameLabelHeight);
  EXPECT_EQ(longName.headerHeight, 201 + longName.nameLabelHeight);
}

// Full marks of 0 (or texts that are no numbers) leave the bar empty: no NaN reaches a frame.
TEST_F(MeViewControllerTest, PointsTheBarCannotShowLeaveItEmpty) {
  struct Case {
    const char* gain;
    const char* full;
    double width;
  };
  for (const Case& c : {Case{"0", "0", 0}, Case{"120", "0", 0}, Case{"abc", "200", 0}, Case{"50", "-10", 0},
                        Case{"200", "200", 175}, Case{"0", "200", 0}, Case{"900", "200", 175}, Case{"120", "分", 0}}) {
    SCOPED_TRACE(std::string(c.gain) + "/" + c.full);
    auto width = VQMePoints::barWidth(c.gain, c.full).value_or(0);
    EXPECT_EQ(width, c.width);
  }
  auto page = openPage({{"level", "1"}, {"gain", "0"}, {"full", "0"}});
  const double shown = page->headerView()->scoresImageView->frame().width();
  EXPECT_FALSE(std::isnan(shown));
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(page->headerView()->scoreRatioLabel->text(), "0/0");
}

// Each figure is read as the number it starts with: "120分" over "200分" fills the bar as 120 over 200.
TEST_F(MeViewControllerTest, FiguresWithAUnitFillTheBarByTheirLeadingNumber) {
  auto page = openPage({{"level", "3"}, {"gain", "120分"}, {"full", " 200分"}});
  auto header = page->headerView();
  EXPECT_DOUBLE_EQ(header->scoresImageView->frame().width(), 120.0f / 200.0f * 175.0f);
  EXPECT_EQ(header->scoreRatioLabel->text(), "120分/ 200分");
  EXPECT_DOUBLE_EQ(VQMePoints::barWidth("12.5", "50").value_or(-1), 12.5f / 50.0f * 175.0f);
}

// A good answer without a readable "data" brings no points record: the points stay as they were drawn
// and nothing is said.
TEST_F(MeViewControllerTest, AnAnswerWithoutReadablePointsLeavesThePointsAsTheyAre) {
  auto page = openPage({{"level", "2"}, {"gain", "10"}, {"full", "100"}});
  auto header = page->headerView();
  const double width = header->scoresImageView->frame().width();
  for (const base::Value& reply : {base::Value{{"code", 200}}, base::Value{{"code", 200}, {"data", {"10", "100"}}},
                                   base::Value{{"code", 200}, {"data", nullptr}}}) {
    SCOPED_TRACE(reply.dump());
    VQProgressHUD::dismiss();
    answer(Page::kCreditPath, reply);
    driver.tap("设置");
    settle();
    navigation->popViewController(false);
    settle();
    EXPECT_FALSE(VQProgressHUD::isVisible());
    EXPECT_EQ(header->scoreRatioLabel->text(), "10/100");
    EXPECT_EQ(header->scoreRatioLabel->alpha(), 1);
    EXPECT_EQ(header->scoresImageView->frame().width(), width);
    EXPECT_EQ(header->levelImageView->imageName(), "Me_lv2");
  }
}

TEST_F(MeViewControllerTest, OnlySmallWholeLevelsNameABadgePicture) {
  for (const char* level : {"1", "7", "10"}) {
    auto name = VQMePoints::levelBadgeName(level);
    ASSERT_TRUE(name) << level;
    EXPECT_EQ(*name, std::string("Me_lv") + level);
  }
  for (const char* level : {"", "0", "11", "01", "-1", "2.5", "3a", "../x", "1e3", " 3", "999999999999"})
    EXPECT_FALSE(VQMePoints::levelBadgeName(level)) << '"' << level << '"';
  // Every level that names one has its picture.
  for (int level = 1; level <= VQMePoints::kHighestLevel; ++level)
    EXPECT_TRUE(gfx::Image::named("Me_lv" + std::to_string(level))) << level;

  auto page = openPage({{"level", "../../secret"}, {"gain", "1"}, {"full", "2"}});
  EXPECT_EQ(page->headerView()->levelImageView->imageName(), "");
  EXPECT_FALSE(page->headerView()->levelImageView->image());
}

// A refusal keeps what the header showed; each appearance asks again and reads the current user.
TEST_F(MeViewControllerTest, EveryAppearanceRereadsTheUserAndAsksForThePointsAgain) {
  auto page = openPage({{"level", "2"}, {"gain", "10"}, {"full", "100"}});
  ASSERT_EQ(requestCount(Page::kCreditPath), 1u);
  auto user = VQUserHelper::sharedInstance().currentUser();
  user->userName = "新名字";
  VQUserHelper::sharedInstance().setCurrentUser(user);
  answer(Page::kCreditPath, {{"code", 500}, {"msg", "积分服务繁忙"}});

  driver.tap("设置");
  settle();
  ASSERT_TRUE(top<VQSettingViewController>());
  navigation->popViewController(false);
  settle();
  EXPECT_EQ(requestCount(Page::kCreditPath), 2u);
  EXPECT_EQ(page->headerView()->nameLabel->text(), "新名字");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "积分服务繁忙");
  EXPECT_EQ(page->headerView()->scoreRatioLabel->text(), "10/100");
  ASSERT_TRUE(page->scoresAndLevelModel);
  EXPECT_EQ(page->scoresAndLevelModel->scores, "10");
}

TEST_F(MeViewControllerTest, TheMenuAndTheHeaderOpenScreensOfTheStoryboardMe) {
  registerManagementModule();  // the points screen
  auto page = openPage({{"level", "1"}, {"gain", "1"}, {"full", "2"}});
  EXPECT_TRUE(driver.tap("积分管理"));
  settle();
  // The management feature's points screen, known here only by what it shows.
  auto points = top<ui::ViewController>();
  ASSERT_TRUE(points && points != page);
  EXPECT_EQ(points->title(), "积分管理");
  EXPECT_TRUE(points->hidesBottomBarWhenPushed());
  navigation->popViewController(false);
  settle();
  EXPECT_TRUE(driver.tap(page->headerView()));
  settle();
  EXPECT_TRUE(top<VQUserInfoEditViewController>());
}

// The wave lies in the header's bottom margin, under no text and taking no touch; it rolls while
// the page shows, stands still under a pushed screen, and its display link ends with the page.
TEST_F(MeViewControllerTest, TheWaveRollsUnderTheHeaderOnlyWhileThePageShows) {
  const size_t timersBefore = base::RunLoop::main().timerCount();
  auto page = openPage({{"level", "3"}, {"gain", "120"}, {"full", "200"}});
  auto header = page->headerView();
  auto wave = page->waveView;
  ASSERT_TRUE(wave);
  ASSERT_TRUE(wave->isDescendantOf(page->view().get()));
  EXPECT_FALSE(wave->isUserInteractionEnabled());
  // After the answer the header has its measured height; the wave followed its foot.
  const gfx::Rect area = wave->convertRect(wave->bounds(), header.get());
  EXPECT_EQ(area.maxY(), header->bounds().height());
  EXPECT_EQ(area.width(), header->bounds().width());
  EXPECT_GE(area.minY(), header->scoreRatioLabel->frame().maxY());
  EXPECT_GE(area.minY(), header->levelImageView->frame().maxY());
  EXPECT_TRUE(wave->isWaving());

  const gfx::Rect inWindow = wave->convertRect(wave->bounds(), window.get());
  advanceFrames(120);  // the level has risen into place
  const auto first = drawn::picture(*window);
  // The wave tints the header's red where it lies.
  const auto plainHeader = drawn::near(VQColor::themeColor(), 12);
  const size_t waveInk = drawn::count(*first, inWindow, [&](gfx::Pixel p) { return !plainHeader(p); });
  EXPECT_GT(waveInk, size_t(inWindow.width() * drawn::kScale * 10));
  advanceFrames(8);
  const auto later = drawn::picture(*window);
  EXPECT_GT(changedPixels(*first, *later, inWindow), size_t(inWindow.width()));
  // Nothing outside the wave moved.
  EXPECT_EQ(changedPixels(*first, *later, {0, 0, inWindow.width(), inWindow.minY()}), 0u);

  // A tap in the wave's area still opens the profile.
  driver.tapAt({inWindow.midX() - 100, inWindow.midY()});
  settle();
  ASSERT_TRUE(top<VQUserInfoEditViewController>());
  EXPECT_FALSE(wave->isWaving());
  const gfx::Path still = wave->firstWaveLayer()->path();
  advanceFrames(30);
  EXPECT_EQ(wave->firstWaveLayer()->path(), still);
  navigation->popViewController(false);
  settle();
  EXPECT_TRUE(wave->isWaving());
  advanceFrames(1);
  EXPECT_NE(wave->firstWaveLayer()->path(), still);

  // The page goes with its window, still on screen (no disappearance comes): the wave is kept here,
  // its display link is not.
  std::weak_ptr<Page> gone = page;
  page.reset();
  header.reset();
  navigation.reset();
  window.reset();
  ASSERT_TRUE(gone.expired());
  EXPECT_FALSE(wave->isWaving());
  EXPECT_EQ(base::RunLoop::main().timerCount(), timersBefore);
}

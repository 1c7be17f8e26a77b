/*
 * Checks the shared progress overlay that VQProgressHUD drives. It covers how long a
 * self-dismissing message stays by its length and that a given duration overrides that. It also
 * covers mask type 1 letting touches through and 2 taking them, spinners and progress staying
 * until dismissed, and a later show replacing the earlier one and its timer. Time moves only when
 * a test advances the main run loop, so durations are read off that clock.
 */
#include <gtest/gtest.h>

#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Label.h"

namespace {

// Seconds until the overlay goes by itself, measured on the clock in 0.01 s steps.
double secondsShown() {
  // Stops at 10 s so an overlay that never goes still ends the loop; the result then reads about
  // 10.
  double shown = 0;
  while (VQProgressHUD::isVisible() && shown < 10) {
    base::RunLoop::main().advance(0.01);
    shown += 0.01;
  }
  return shown;
}

}  // namespace

TEST(VQProgressHUDTest, MessagesThatGoByThemselvesStayByTheirLength) {
  struct Case {
    std::string text;
    double seconds;
  } cases[] = {
      {"", 0.5},
      {"网络不给力", 0.5 + 5 * 0.12},
      {"0123456789", 1.7},                          // ten characters
      {"获取的数据不太正确\n(C3840)", 0.5 + 17 * 0.12},  // the line break counts
      {std::string(24, 'x'), 0.5 + 24 * 0.12},
      {std::string(25, 'x'), 3.5},                   // the cap
      {std::string(200, 'x'), 3.5},
  };
  for (const auto& c : cases) {
    // The cases pin one rule: 0.5 s plus 0.12 s per character, capped at 3.5 s; e.g. 10 characters
    // give 0.5 + 1.2 = 1.7, 24 give 3.38, and 25 give 3.5, exactly the cap.
    EXPECT_NEAR(VQProgressOverlay::displayDurationForString(c.text), c.seconds, 1e-9) << c.text;
  }

  VQProgressHUD::showErrorWithStatus("0123456789");
  EXPECT_EQ(VQProgressOverlay::shared().kind(), VQProgressOverlay::Kind::Error);
  // A tolerance of 0.011 allows one 0.01 s step of the measuring loop.
  EXPECT_NEAR(secondsShown(), 1.7, 0.011);

  VQProgressHUD::showSuccessWithStatus(std::string(30, 'y'));
  EXPECT_NEAR(secondsShown(), 3.5, 0.011);
  VQProgressHUD::showImage(nullptr, "ab");
  // "ab" is 2 characters: 0.5 + 0.24 = 0.74; a null image does not change the timing by text.
  EXPECT_NEAR(secondsShown(), 0.74, 0.011);
  VQProgressHUD::showStatus("abcd");
  // 4 characters: 0.5 + 0.48 = 0.98.
  EXPECT_NEAR(secondsShown(), 0.98, 0.011);
}

TEST(VQProgressHUDTest, GivenDurationWinsOverLengthAndTouchesPassBelow) {
  VQProgressHUD::showStatus(std::string(40, 'z'), 1.5);
  auto& overlay = VQProgressOverlay::shared();
  EXPECT_FALSE(overlay.isUserInteractionEnabled());
  // A status shown with a duration gets mask type 1 and interaction off, so touches reach the
  // views below.
  EXPECT_EQ(overlay.maskType(), 1u);
  EXPECT_NEAR(secondsShown(), 1.5, 0.011);
}

TEST(VQProgressHUDTest, SpinnersStayUntilDismissedAndMaskTypeTwoTakesTouches) {
  testing::Driver driver;
  VQProgressHUD::showWithStatus("正在验证密码", 2);
  auto& overlay = VQProgressOverlay::shared();
  EXPECT_EQ(overlay.kind(), VQProgressOverlay::Kind::Spinner);
  EXPECT_TRUE(overlay.isUserInteractionEnabled());
  // The shared style: white on black at 0.7.
  EXPECT_EQ(overlay.hudBackgroundColor(), gfx::Color::rgba(0, 0, 0, 0.7));
  EXPECT_EQ(overlay.hudForegroundColor(), gfx::Color::whiteColor());
  // A minute later the spinner still shows its text: a spinner has no timed dismissal.
  base::RunLoop::main().advance(60);
  EXPECT_TRUE(driver.hasText("正在验证密码"));

  // A later show replaces the earlier one; one dismiss hides it whoever showed it.
  VQProgressHUD::showProgress(0.25f, "上传视频中", 2);
  EXPECT_EQ(overlay.kind(), VQProgressOverlay::Kind::Progress);
  EXPECT_FLOAT_EQ(overlay.progress(), 0.25f);
  EXPECT_FALSE(driver.hasText("正在验证密码"));
  EXPECT_TRUE(driver.hasText("上传视频中"));
  VQProgressHUD::dismiss();
  EXPECT_FALSE(VQProgressHUD::isVisible());
  EXPECT_FALSE(driver.hasText("上传视频中"));
  // dismiss clears the current status, but lastMessage keeps the last text that was shown.
  EXPECT_EQ(VQProgressHUD::lastMessage(), "上传视频中");
  EXPECT_EQ(VQProgressHUD::currentStatus(), "");
}

TEST(VQProgressHUDTest, ALaterShowCancelsTheEarlierAutoDismiss) {
  VQProgressHUD::showErrorWithStatus("失败");
  base::RunLoop::main().advance(0.5);
  // The two-character error would go at 0.74 s; the spinner shown at 0.5 s replaces it and that
  // dismissal never fires, so it is still up 5 s later.
  VQProgressHUD::show();  // a spinner, no text: stays
  base::RunLoop::main().advance(5);
  EXPECT_TRUE(VQProgressHUD::isVisible());
  EXPECT_EQ(VQProgressOverlay::shared().maskType(), 1u);
  // Mask type 2 turns interaction on, so the overlay takes touches.
  VQProgressHUD::showWithMaskType(2);
  EXPECT_TRUE(VQProgressOverlay::shared().isUserInteractionEnabled());
  VQProgressHUD::dismiss();
  EXPECT_FALSE(VQProgressHUD::isVisible());
}

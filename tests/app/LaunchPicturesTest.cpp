// What a person sees first: the launch screen's bundled picture with the logo and the name, then
// the login screen's logo, whose star stands upright as on the about page.
#include "tests/app/AppTestSupport.h"

#include "app/VQLaunchViewController.h"
#include "core/login/VQLoginViewController.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/Wait.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Renderer.h"
#include "tests/support/DrawnPixels.h"

using app_test::AppTest;

namespace {

const gfx::Color kRed = gfx::Color::rgb255(231, 30, 30);
const gfx::Color kWhite = gfx::Color::whiteColor();

// The star in a disc of centre (cx, cy) and radius r, in the shot's points: its top arm is white
// and the gap between its two lower legs shows the disc's red, as an upright star has them.
void expectUprightStar(const gfx::Image& shot, double cx, double cy, double r) {
  const auto all = [&](double dx, double dy, const gfx::Color& colour) {
    const gfx::Rect spot{cx + dx * r - 1, cy + dy * r - 1, 2, 2};
    return drawn::count(shot, spot, drawn::near(colour)) == drawn::count(shot, spot, [](gfx::Pixel) { return true; });
  };
  EXPECT_TRUE(all(0, -0.4, kWhite)) << "the top arm";
  EXPECT_TRUE(all(0, 0.45, kRed)) << "between the lower legs";
  EXPECT_TRUE(all(-0.4, -0.05, kWhite)) << "the left arm";
  EXPECT_TRUE(all(0.4, -0.05, kWhite)) << "the right arm";
  EXPECT_TRUE(all(0, -0.8, kRed)) << "the disc above the star";
}

}  // namespace

TEST_F(AppTest, TheLaunchScreenShowsTheLogoAndTheNameThenTheLoginLogoStandsUpright) {
  launch();
  auto launchScreen = std::dynamic_pointer_cast<VQLaunchViewController>(delegate->window->rootViewController());
  ASSERT_TRUE(launchScreen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return launchScreen->backgroundView->image() != nullptr; }));
  base::RunLoop::main().advance(2.5);  // the picture has faded in; the countdown has not run out
  ASSERT_EQ(delegate->rootState(), AppDelegate::RootState::Launching);

  const auto shot = drawn::picture(*launchScreen->view());
  const gfx::Rect screen = launchScreen->view()->bounds();
  // The logo sits in the middle, a little above the centre; the name in red below it.
  const double w = screen.width(), cy = 0.36 * screen.height();
  expectUprightStar(*shot, w / 2, cy, 0.16 * w);
  const gfx::Rect name{0.2 * w, cy + 0.19 * w, 0.6 * w, 0.12 * w};
  EXPECT_GT(drawn::count(*shot, name, drawn::near(kRed)), 200u) << "the name under the logo";
  EXPECT_EQ(drawn::count(*shot, {0, cy + 0.32 * w, w, 0.2 * w}, drawn::near(kRed)), 0u) << "nothing below the name";

  base::RunLoop::main().advance(1);
  ASSERT_EQ(delegate->rootState(), AppDelegate::RootState::Login);
  auto login = loginScreen();
  ASSERT_TRUE(login);
  settle();
  auto logo = login->logoView();
  ASSERT_TRUE(logo && logo->image());
  const auto logoShot = drawn::picture(*logo);
  const gfx::Rect drawnLogo = logo->imageRect();
  expectUprightStar(*logoShot, drawnLogo.midX(), drawnLogo.midY(), 0.46 * drawnLogo.width());
}

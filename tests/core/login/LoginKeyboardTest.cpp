// The login screen under the keyboard: each field being typed into stands the screen's 130 points
// above the keyboard, as drawn, and the form comes back when a tap beside the fields ends editing.
#include <gtest/gtest.h>

#include <tuple>

#include "core/login/LoginScreens.h"
#include "core/login/VQLoginViewController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "tests/core/login/LoginFixture.h"
#include "tests/support/DrawnPixels.h"

using namespace login_test;

namespace {

class LoginKeyboardTest : public LoginTest {
 protected:
  LoginKeyboardTest() {
    ui::Animator::setFinishesImmediately(true);
    registerLoginScreens();
    server.reply("/Update/Footer", Reply::json(envelope(200, "", {{"data", "客服热线 400-000-0000"}})));
  }
  static gfx::Rect onScreen(const ui::View& view) { return view.convertRect(view.bounds(), nullptr); }
  void checkFieldsOnAPhoneOf(gfx::Size points, bool roomEnough);
};

// With room enough above the keyboard nothing moves.
void LoginKeyboardTest::checkFieldsOnAPhoneOf(gfx::Size points, bool roomEnough) {
  ui::Screen::main().setBounds(points, 2);
  auto screen = open<VQLoginViewController>("Login", "LoginViewController");
  ASSERT_TRUE(screen);
  settle();
  auto user = screen->usernameField();
  auto password = screen->paswordField();
  const gfx::Rect userBefore = onScreen(*user), passwordBefore = onScreen(*password);

  for (const auto& [field, text, before] :
       {std::tuple{user, "demo", userBefore}, std::tuple{password, "demo1234", passwordBefore}}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(driver.tap(field));
    ASSERT_TRUE(driver.typeText(text));
    settle();
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    const gfx::Rect shown = onScreen(*field);
    EXPECT_EQ(testing::Driver::sightOf(*field), testing::Driver::Sight::Visible);
    EXPECT_LE(shown.maxY() + VQLoginViewController::kKeyboardDistance, ui::Keyboard::shared().frame().y() + 0.5);
    EXPECT_GE(shown.y(), 20);  // below the status bar
    if (roomEnough) {
      EXPECT_EQ(shown, before);
    }
    auto picture = ui::Renderer::renderScreen(drawn::kScale);
    ASSERT_TRUE(picture);
    EXPECT_EQ(drawn::count(*picture, shown, drawn::near(gfx::Color::rgb255(209, 213, 219), 2)), 0u);
    EXPECT_GT(drawn::count(*picture, shown, drawn::dark), 0u);  // what was typed
  }

  // A tap on the form just above the fields ends editing: both fields are back where they were.
  driver.tapAt({onScreen(*user).midX(), onScreen(*user).y() - 5});
  settle();
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ(onScreen(*user), userBefore);
  EXPECT_EQ(onScreen(*password), passwordBefore);
}

// The keyboard's top at 264: both fields lie under it or too close.
TEST_F(LoginKeyboardTest, OnASmallPhoneEachFieldComesUpItsDistanceAboveTheKeyboardAndBack) {
  checkFieldsOnAPhoneOf({320, 480}, false);
}

// Both fields end 130 points or more above the keyboard's top at 451.
TEST_F(LoginKeyboardTest, OnALargePhoneTheFieldsStayWhereTheyAre) {
  checkFieldsOnAPhoneOf({375, 667}, true);
}

}  // namespace

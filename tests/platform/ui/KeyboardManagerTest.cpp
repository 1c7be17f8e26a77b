#include <gtest/gtest.h>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using testing::Driver;

// A screen in a navigation controller (its bar hidden or shown) on a 375 × 667 phone, whose
// keyboard's top stands at 667 − 216 = 451.
struct Phone {
  static constexpr double kKeyboardTop = 667 - ui::Keyboard::kSystemKeyboardHeight;

  std::shared_ptr<ui::Window> window = ui::Window::make(ui::Screen::main().bounds());
  std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
  std::shared_ptr<ui::NavigationController> navigation = ui::NavigationController::withRoot(screen);
  Driver driver;

  explicit Phone(bool barHidden = true) {
    navigation->setNavigationBarHidden(barHidden, false);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    Driver::layout();
  }
  std::shared_ptr<ui::TextField> field(ui::View& parent, const gfx::Rect& frame, const std::string& placeholder) {
    auto made = std::make_shared<ui::TextField>(frame);
    made->setPlaceholder(placeholder);
    made->setBackgroundColor(gfx::Color::white(1, 1));
    parent.addSubview(made);
    return made;
  }
  // Where the field is on the screen.
  static gfx::Rect onScreen(const ui::View& view) { return view.convertRect(view.bounds(), nullptr); }
  double screenTop() const { return navigation->view()->frame().y(); }
  void edit(const std::shared_ptr<ui::View>& view) {
    ASSERT_TRUE(driver.tap(view));
    ASSERT_TRUE(view->isFirstResponder());
    ASSERT_TRUE(Driver::settle());
  }
  void endEditing() {
    window->endEditing(true);
    ASSERT_TRUE(Driver::settle());
  }
};

TEST(KeyboardManager, KeepsPerFieldDistancesOnlyWhileTheFieldLives) {
  auto& manager = ui::KeyboardManager::shared();
  EXPECT_TRUE(manager.enableAutoToolbar());
  manager.setEnableAutoToolbar(false);
  EXPECT_FALSE(manager.enableAutoToolbar());

  auto userName = std::make_shared<ui::View>();
  auto password = std::make_shared<ui::View>();
  manager.setKeyboardDistance(userName, 130);
  EXPECT_EQ(manager.keyboardDistance(userName), 130);
  EXPECT_EQ(manager.keyboardDistance(password), ui::KeyboardManager::kDefaultKeyboardDistance);

  std::weak_ptr<ui::View> gone = userName;
  userName.reset();
  EXPECT_TRUE(gone.expired());
  auto newcomer = std::make_shared<ui::View>();  // may reuse the old field's memory
  EXPECT_EQ(manager.keyboardDistance(newcomer), ui::KeyboardManager::kDefaultKeyboardDistance);
}

// Without a scroll view the screen itself goes up, by just what the field's distance needs but
// never taking the field's top under the status bar, and comes back down when editing ends; a field
// that the keyboard leaves room enough for moves nothing.
TEST(KeyboardManager, MovesTheScreenUpByWhatTheFieldsDistanceNeeds) {
  struct Case {
    double fieldTop;
    double fieldHeight;
    double distance;  // 0: the default
    double screenTop;
  } cases[] = {
      {500, 40, 0, -(500 + 40 + 10 - Phone::kKeyboardTop)},
      {500, 40, 130, -(500 + 40 + 130 - Phone::kKeyboardTop)},
      {300, 40, 130, -(300 + 40 + 130 - Phone::kKeyboardTop)},
      {200, 40, 130, 0},  // 240 + 130 < 451
      {401, 40, 0, 0},    // its bottom ends exactly 10 above the keyboard
      {100, 380, 130, -(100 - 20)},  // too tall for the room: its top stops at the status bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "field at " << c.fieldTop << ", distance " << c.distance);
    Phone phone;
    auto field = phone.field(*phone.screen->view(), {20, c.fieldTop, 335, c.fieldHeight}, "账号");
    if (c.distance) ui::KeyboardManager::shared().setKeyboardDistance(field, c.distance);
    EXPECT_EQ(Driver::sightOf(*field), Driver::Sight::Visible);

    phone.edit(field);
    EXPECT_DOUBLE_EQ(phone.screenTop(), c.screenTop);
    const double distance = c.distance ? c.distance : ui::KeyboardManager::kDefaultKeyboardDistance;
    EXPECT_GE(Phone::onScreen(*field).y(), 20);
    if (c.fieldHeight + distance <= Phone::kKeyboardTop - 20) {
      EXPECT_LE(Phone::onScreen(*field).maxY() + distance, Phone::kKeyboardTop);
    }
    EXPECT_EQ(Driver::sightOf(*field), Driver::Sight::Visible);

    phone.endEditing();
    EXPECT_EQ(phone.screenTop(), 0);
    EXPECT_EQ(Phone::onScreen(*field).y(), c.fieldTop);
  }
}

// A field in a scroll view comes up by scrolling: the inset grows by what the keyboard covers, so
// that even the last field can come up, and the screen stays. Both go back when editing ends.
TEST(KeyboardManager, ScrollsTheEnclosingScrollViewAndPutsItBack) {
  Phone phone(false);
  auto scroll = std::make_shared<ui::ScrollView>(phone.screen->view()->bounds());
  scroll->setContentSize({375, 900});
  phone.screen->view()->addSubview(scroll);
  auto upper = phone.field(*scroll, {20, 600, 335, 40}, "上面");
  auto last = phone.field(*scroll, {20, 850, 335, 40}, "最后");
  Driver::layout();
  ASSERT_EQ(Driver::sightOf(*last), Driver::Sight::OffScreen);
  phone.driver.scrollBy(*scroll, 900);  // to the end: the last field at the screen's bottom
  ASSERT_EQ(Driver::sightOf(*last), Driver::Sight::Visible);
  const gfx::EdgeInsets insetBefore = scroll->contentInset();
  const gfx::Point offsetBefore = scroll->contentOffset();

  phone.edit(last);
  EXPECT_DOUBLE_EQ(Phone::onScreen(*last).maxY() + 10, Phone::kKeyboardTop);
  EXPECT_EQ(Driver::sightOf(*last), Driver::Sight::Visible);
  EXPECT_EQ(phone.screenTop(), 0);
  EXPECT_GT(scroll->contentInset().bottom, insetBefore.bottom);

  // On to a field above: it is in sight already, so nothing moves back under the keyboard.
  const gfx::Point offsetWhileLast = scroll->contentOffset();
  phone.edit(upper);
  EXPECT_EQ(scroll->contentOffset(), offsetWhileLast);
  EXPECT_EQ(Driver::sightOf(*upper), Driver::Sight::Visible);

  phone.endEditing();
  EXPECT_EQ(scroll->contentInset(), insetBefore);
  EXPECT_EQ(scroll->contentOffset(), offsetBefore);
  EXPECT_EQ(phone.screenTop(), 0);
}

// Moving on to a field that the screen's move took up under the navigation bar brings the screen
// back down, as far as the new field's distance allows; a field that fits takes it all the way back.
TEST(KeyboardManager, ComesDownForAFieldHigherUp) {
  Phone phone(false);
  const double barBottom = phone.navigation->navigationBar().frame().maxY();
  const double viewTop = Phone::onScreen(*phone.screen->view()).y();
  auto high = phone.field(*phone.screen->view(), {20, 300 - viewTop, 335, 40}, "上面");
  auto middle = phone.field(*phone.screen->view(), {20, 420 - viewTop, 335, 40}, "中间");
  auto low = phone.field(*phone.screen->view(), {20, 560 - viewTop, 335, 40}, "下面");
  ui::KeyboardManager::shared().setKeyboardDistance(low, 130);

  phone.edit(low);
  EXPECT_DOUBLE_EQ(phone.screenTop(), -(560 + 40 + 130 - Phone::kKeyboardTop));
  EXPECT_EQ(Driver::sightOf(*low), Driver::Sight::Visible);
  ASSERT_LT(Phone::onScreen(*high).y(), barBottom);

  phone.edit(middle);  // 460 + 10 needs 19 of the 279
  EXPECT_DOUBLE_EQ(phone.screenTop(), -(420 + 40 + 10 - Phone::kKeyboardTop));
  EXPECT_EQ(Driver::sightOf(*middle), Driver::Sight::Visible);

  phone.edit(high);
  EXPECT_EQ(phone.screenTop(), 0);
  EXPECT_EQ(Driver::sightOf(*high), Driver::Sight::Visible);

  phone.endEditing();
  EXPECT_EQ(phone.screenTop(), 0);
  EXPECT_DOUBLE_EQ(Phone::onScreen(*high).y(), 300);
}

// A growing text view that reaches under the keyboard as it is typed into comes up after the typing.
TEST(KeyboardManager, FollowsATextViewThatGrowsAsItIsTypedInto) {
  Phone phone;
  auto text = std::make_shared<ui::TextView>(gfx::Rect{20, 360, 335, 40});
  phone.screen->view()->addSubview(text);
  phone.edit(text);
  EXPECT_EQ(phone.screenTop(), 0);  // 400 + 10 < 451

  auto follow = base::NotificationCenter::defaultCenter().addObserver(
      ui::TextView::kTextDidChangeNotification, nullptr, [&](const base::Notification&) {
        text->setFrame({20, 360, 335, 40 + 20 * double(text->text().size())});
      });
  phone.driver.typeText("abc");
  ASSERT_TRUE(Driver::settle());
  EXPECT_DOUBLE_EQ(Phone::onScreen(*text).maxY() + 10, Phone::kKeyboardTop);
  EXPECT_EQ(Driver::sightOf(*text), Driver::Sight::Visible);
}

// A screen that switches the manager off keeps its field where it is; switching it off while a
// field is moved moves it back, and on again brings it up.
TEST(KeyboardManager, SwitchedOffMovesNothing) {
  auto& manager = ui::KeyboardManager::shared();
  Phone phone;
  auto field = phone.field(*phone.screen->view(), {20, 560, 335, 40}, "下面");

  manager.setEnabled(false);
  phone.edit(field);
  EXPECT_EQ(phone.screenTop(), 0);
  EXPECT_EQ(Driver::sightOf(*field), Driver::Sight::Covered);

  manager.setEnabled(true);
  ASSERT_TRUE(Driver::settle());
  EXPECT_EQ(Driver::sightOf(*field), Driver::Sight::Visible);
  EXPECT_LT(phone.screenTop(), 0);

  manager.setEnabled(false);
  ASSERT_TRUE(Driver::settle());
  EXPECT_EQ(phone.screenTop(), 0);
  manager.setEnabled(true);
}

}  // namespace

/*
 * Tests text input on the UI platform through a test driver that taps, types, deletes and presses
 * return in a visible window. The `LoginForm` delegate limits the user name field and passes focus
 * on return; `FormFixture` wires both fields into a key window. Other tests watch the editing and
 * keyboard notifications through the default notification centre, in the order they are posted.
 * The last test checks that a delegate refusing to begin or end editing keeps focus where it is.
 */
#include <gtest/gtest.h>

#include "platform/base/NotificationCenter.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace {

// A user name field of at most 20 UTF-16 units that moves on to the password field on return.
class LoginForm : public ui::TextFieldDelegate {
 public:
  std::shared_ptr<ui::TextField> user = std::make_shared<ui::TextField>(gfx::Rect{20, 100, 280, 40});
  std::shared_ptr<ui::TextField> password = std::make_shared<ui::TextField>(gfx::Rect{20, 160, 280, 40});
  // Every range the delegate is offered, for either field and in order, so tests can check where
  // each edit went.
  std::vector<base::Range> asked;

  // Builds the text the field would hold after the edit and measures it in UTF-16 units. The user
  // field takes the edit only if the result is at most 20 units; the password field takes any
  // edit.
  bool shouldChangeCharactersInRange(ui::TextField& field, base::Range range, const std::string& text) override {
    asked.push_back(range);
    if (&field != user.get()) return true;
    return base::utf16Length(base::replacingUtf16Range(field.text(), range, text)) <= 20;
  }
  bool textFieldShouldReturn(ui::TextField& field) override {
    // Focus moves before the method returns true, so the notifications show the user field ending
    // before the password field begins.
    if (&field == user.get()) password->becomeFirstResponder();
    return true;
  }
};

struct FormFixture {
  std::shared_ptr<ui::Window> window = ui::Window::make({0, 0, 320, 480});
  std::shared_ptr<LoginForm> form = std::make_shared<LoginForm>();
  testing::Driver driver;
  // The window is made key and visible last, after both fields are in it, so the driver's taps and
  // typing can reach them.
  FormFixture() {
    form->user->setPlaceholder("用户名");
    form->user->setDelegate(form);
    form->password->setDelegate(form);
    form->password->setSecureTextEntry(true);
    window->addSubview(form->user);
    window->addSubview(form->password);
    window->makeKeyAndVisible();
  }
};

TEST(TextField, TypingGoesThroughTheDelegateByUtf16Ranges) {
  FormFixture f;
  // Typing returns false while no field is first responder, and the delegate is not asked.
  EXPECT_FALSE(f.driver.typeText("x"));  // nothing focused yet
  ASSERT_TRUE(f.driver.tap("用户名"));
  ASSERT_TRUE(f.form->user->isFirstResponder());
  f.driver.typeText("😀a");
  // The emoji is two UTF-16 units: the next character goes in at 2.
  ASSERT_EQ(f.form->asked.size(), 2u);
  // The first offer was at {0, 0}; the emoji then takes units 0 and 1, so the next insertion is at
  // 2 with length 0.
  EXPECT_EQ(f.form->asked[1], (base::Range{2, 0}));

  // The emoji and the "a" make 3 units, and 17 more make exactly 20, which the delegate's `<= 20`
  // still allows.
  f.driver.typeText(std::string(17, 'b'));  // 3 + 17 = 20 units: all taken
  EXPECT_EQ(base::utf16Length(f.form->user->text()), 20u);
  f.driver.typeText("c");  // the 21st is refused
  EXPECT_EQ(base::utf16Length(f.form->user->text()), 20u);

  // Deleting backwards removes the whole surrogate pair when the caret stands after it.
  f.form->user->setText("😀");
  f.driver.deleteBackward();
  // With the caret after the pair, the range covers both units, {0, 2}, so no half surrogate is
  // left in the text.
  EXPECT_EQ(f.form->asked.back(), (base::Range{0, 2}));
  EXPECT_EQ(f.form->user->text(), "");
}

TEST(TextField, ReturnMovesFocusAndEditingIsAnnounced) {
  FormFixture f;
  std::vector<std::string> log;
  auto began = base::NotificationCenter::defaultCenter().addObserver(
      ui::TextField::kTextDidBeginEditingNotification, nullptr, [&](const base::Notification& n) {
        // The begin notification carries the field as a shared pointer in its object, while the
        // end observer matches on the raw sender pointer.
        auto field = std::any_cast<std::shared_ptr<ui::TextField>>(n.object);
        log.push_back("begin " + std::string(field == f.form->user ? "user" : "password"));
      });
  auto ended = base::NotificationCenter::defaultCenter().addObserver(
      ui::TextField::kTextDidEndEditingNotification, nullptr, [&](const base::Notification& n) {
        log.push_back(std::string("end ") + (n.sender == f.form->user.get() ? "user" : "password"));
      });
  f.driver.tap(f.form->user);
  f.driver.pressReturn();
  EXPECT_TRUE(f.form->password->isFirstResponder());
  EXPECT_EQ(log, (std::vector<std::string>{"begin user", "end user", "begin password"}));
  f.driver.typeText("secret");
  // Secure entry shows one bullet per typed character, six for "secret", while `text()` keeps the
  // real characters.
  EXPECT_EQ(f.form->password->displayedText(), "••••••");
  EXPECT_EQ(f.form->password->text(), "secret");
}

TEST(Keyboard, PostsWillShowAndWillHideWithFramesAndDuration) {
  FormFixture f;
  // 640 by 1136 pixels give a screen 568 points high and 320 wide, the numbers the keyboard frames
  // below use.
  ui::Screen::main().setPixelMode(640, 1136);
  std::vector<std::pair<std::string, gfx::Rect>> seen;
  double duration = 0;
  auto observe = [&](const char* name) {
    // `name` is captured by value because `observe` has returned before any notification arrives.
    return base::NotificationCenter::defaultCenter().addObserver(name, nullptr, [&, name](const base::Notification& n) {
      seen.emplace_back(name, ui::Keyboard::frameEnd(n));
      duration = ui::Keyboard::animationDuration(n);
    });
  };
  auto a = observe(ui::Keyboard::kWillShowNotification);
  auto b = observe(ui::Keyboard::kWillHideNotification);
  auto c = observe(ui::Keyboard::kDidShowNotification);

  f.form->user->becomeFirstResponder();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, ui::Keyboard::kWillShowNotification);
  // A 216-point keyboard ends flush with the bottom of the 568-point screen, so its top is at 352.
  EXPECT_EQ(seen[0].second, (gfx::Rect{0, 568 - 216, 320, 216}));
  EXPECT_DOUBLE_EQ(duration, 0.25);
  testing::Driver::advance(0.25);
  // The did-show notification comes only once the 0.25-second animation has been advanced through.
  EXPECT_EQ(seen.size(), 2u);  // did show, after the animation

  // Moving between fields keeps the keyboard up without a new notification.
  f.form->password->becomeFirstResponder();
  EXPECT_EQ(seen.size(), 2u);
  f.window->endEditing(true);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].first, ui::Keyboard::kWillHideNotification);
  // The hide frame ends at the bottom edge, y 568, below the visible screen.
  EXPECT_EQ(seen[2].second.y(), 568);
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
}

TEST(Keyboard, AccessoryAndInputViewsShowInTheKeyboardWindow) {
  FormFixture f;
  auto text = std::make_shared<ui::TextView>(gfx::Rect{0, 220, 320, 100});
  f.window->addSubview(text);
  auto accessory = std::make_shared<ui::View>(gfx::Rect{0, 0, 320, 44});
  auto panel = std::make_shared<ui::View>(gfx::Rect{0, 0, 320, 180});
  text->setInputAccessoryView(accessory);
  ASSERT_TRUE(text->becomeFirstResponder());
  // The accessory view sits on top of the standard keyboard, adding its 44 points to 216.
  EXPECT_DOUBLE_EQ(ui::Keyboard::shared().frame().height(), 216 + 44);
  EXPECT_TRUE(accessory->isDescendantOf(ui::Keyboard::shared().window().get()));

  text->setInputView(panel);
  text->reloadInputViews();
  // The 180-point panel takes the keyboard's place after the reload, and the accessory stays on
  // top of it.
  EXPECT_DOUBLE_EQ(ui::Keyboard::shared().frame().height(), 180 + 44);
  EXPECT_TRUE(panel->isDescendantOf(ui::Keyboard::shared().window().get()));

  f.driver.typeText("a\nb");  // return in a text view is a line break
  EXPECT_EQ(text->text(), "a\nb");
}

}  // namespace

namespace {

// The keyboard test above leaves it hidden, and each step here checks first-responder state and
// end actions.
TEST(TextField, ARefusedBeginOrEndKeepsTheCurrentFieldEditing) {
  struct Guard : ui::TextFieldDelegate {
    bool mayBegin = true, mayEnd = true;
    bool textFieldShouldBeginEditing(ui::TextField&) override { return mayBegin; }
    bool textFieldShouldEndEditing(ui::TextField&) override { return mayEnd; }
  };
  auto window = ui::Window::make({0, 0, 320, 480});
  auto a = std::make_shared<ui::TextField>(gfx::Rect{0, 0, 100, 30});
  auto b = std::make_shared<ui::TextField>(gfx::Rect{0, 50, 100, 30});
  auto guardA = std::make_shared<Guard>(), guardB = std::make_shared<Guard>();
  a->setDelegate(guardA);
  b->setDelegate(guardB);
  window->addSubview(a);
  window->addSubview(b);
  window->makeKeyAndVisible();
  int ends = 0;
  // Counts the control's EditingDidEnd actions, so the test can tell that a refused change ends
  // nothing.
  a->addAction(ui::ControlEventEditingDidEnd, [&](ui::Control&) { ++ends; });
  ASSERT_TRUE(a->becomeFirstResponder());

  guardB->mayBegin = false;
  EXPECT_FALSE(b->becomeFirstResponder());
  EXPECT_TRUE(a->isFirstResponder());
  // The refused begin neither ended editing in `a` nor fired its end action.
  EXPECT_EQ(ends, 0);

  guardB->mayBegin = true;
  guardA->mayEnd = false;
  // Now `a` refuses to end, so neither `b` taking focus nor an unforced `endEditing` can take it
  // from `a`.
  EXPECT_FALSE(b->becomeFirstResponder());
  EXPECT_FALSE(window->endEditing(false));
  EXPECT_TRUE(a->isFirstResponder());
  // Forcing ends editing despite the refusal: the end action fires once and the keyboard goes
  // away.
  EXPECT_TRUE(window->endEditing(true));  // forced
  EXPECT_FALSE(a->isFirstResponder());
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
}

}  // namespace

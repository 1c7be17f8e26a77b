/*
 * Keeps the process-wide keyboard state: the first responder (held weakly), whether the keyboard
 * shows, and where. makeFirstResponder moves the responder and then calls update. update either
 * shows the keyboard for a text input and asks the keyboard manager to adjust, or hides it and
 * tells the manager. show rebuilds the keyboard window from the input's accessory and input views
 * and posts the will-notifications at once. scheduleDid posts the did-notification on a later
 * turn, and a generation counter drops deliveries that a newer change has overtaken.
 */
#include "platform/ui/Keyboard.h"

#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

// A rect in user-info form, keyed x, y, width and height; rectFrom reads the same keys back.
base::Value rectValue(const gfx::Rect& r) {
  return base::Value{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

gfx::Rect rectFrom(const base::Value& info, const char* key) {
  const base::Value* v = base::member(info, key);
  // A missing key gives an empty rect.
  if (!v) return {};
  return {base::doubleValue(*v, "x"), base::doubleValue(*v, "y"), base::doubleValue(*v, "width"),
          base::doubleValue(*v, "height")};
}

// Null for a null view or one that is not a TextInput.
TextInput* textInputOf(const std::shared_ptr<View>& view) { return dynamic_cast<TextInput*>(view.get()); }

}  // namespace

Keyboard& Keyboard::shared() {
  // Made once, on the first call, and never deleted; the reset hook destroys it and constructs a
  // new one in the same storage.
  static Keyboard* keyboard = [] {
    auto* made = new Keyboard();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Screens, [made] {
      made->~Keyboard();
      new (made) Keyboard();
    });
    return made;
  }();
  return *keyboard;
}

bool Keyboard::makeFirstResponder(const std::shared_ptr<View>& view, bool force) {
  // Null when there is no responder or it has been destroyed; then nothing is asked to resign.
  auto current = firstResponder_.lock();
  // The same view, or null to null, changes nothing and calls no callback.
  if (current == view) return true;
  // The new responder is asked first (a field's delegate may refuse to begin), then the old one
  // whether it may end; only then does anything change.
  if (view && !view->shouldBecomeFirstResponder()) return false;
  // force skips only the old responder's consent; the new one can still refuse.
  if (current && !force && !current->shouldResignFirstResponder()) return false;
  if (current) {
    // Cleared before didResignFirstResponder runs, so code inside that callback already sees no
    // first responder.
    firstResponder_.reset();
    current->didResignFirstResponder();
  }
  if (view) {
    firstResponder_ = view;
    view->didBecomeFirstResponder();
  }
  // Runs after every change, so the keyboard follows the new responder.
  update();
  return true;
}

double Keyboard::height() const {
  auto* input = textInputOf(firstResponder_.lock());
  if (!input) return 0;
  // For example, the system keys (216) under a 44-point accessory give 260; a custom input view
  // replaces 216 with its own frame height.
  double h = input->inputView() ? input->inputView()->frame().height() : kSystemKeyboardHeight;
  if (input->inputAccessoryView()) h += input->inputAccessoryView()->frame().height();
  return h;
}

gfx::Rect Keyboard::frame() const {
  const gfx::Rect screen = Screen::main().bounds();
  // On a 375×667 screen the hidden frame is {0, 667, 375, 0}.
  if (!visible_) return {0, screen.height(), screen.width(), 0};
  return shownFrame_;
}

void Keyboard::update() {
  // show runs again even while visible, so a changed height is posted and the manager readjusts.
  if (textInputOf(firstResponder_.lock())) {
    show();
    KeyboardManager::shared().setNeedsAdjustment();
  } else if (visible_) {
    hide();
    KeyboardManager::shared().keyboardWillHide();
  }
}

void Keyboard::reloadInputViews() { update(); }

void Keyboard::buildWindow() {
  // The window and the system keys are made on the first show and kept.
  if (!window_) {
    window_ = Window::make(Screen::main().bounds());
    window_->setWindowLevel(Window::kLevelKeyboard);
    systemKeys_ = std::make_shared<View>();
    systemKeys_->setBackgroundColor(gfx::Color::rgb255(209, 213, 219));
  }
  auto* input = textInputOf(firstResponder_.lock());
  // Subviews are rebuilt on each show from the current responder's views.
  window_->removeAllSubviews();
  const double width = Screen::main().bounds().width();
  double y = 0;
  // The accessory spans the screen width, keeps its own height, and pushes the keys down by that
  // height.
  if (auto accessory = input ? input->inputAccessoryView() : nullptr) {
    accessory->setFrame({0, 0, width, accessory->frame().height()});
    window_->addSubview(accessory);
    y = accessory->frame().height();
  }
  auto keys = input && input->inputView() ? input->inputView() : systemKeys_;
  // The system keys are always 216 high; a custom input view keeps its frame height.
  const double keysHeight = keys == systemKeys_ ? kSystemKeyboardHeight : keys->frame().height();
  keys->setFrame({0, y, width, keysHeight});
  window_->addSubview(keys);
}

void Keyboard::show() {
  const gfx::Rect screen = Screen::main().bounds();
  const double h = height();
  const gfx::Rect end{0, screen.height() - h, screen.width(), h};
  // Already showing: the move starts from the old frame. Otherwise it starts just below the screen
  // at the new height.
  const gfx::Rect begin = visible_ ? shownFrame_ : gfx::Rect{0, screen.height(), screen.width(), h};
  buildWindow();
  window_->setFrame(end);
  window_->setHidden(false);
  // Nothing is posted when the keyboard already shows at the same frame.
  const bool changed = !visible_ || end != shownFrame_;
  visible_ = true;
  shownFrame_ = end;
  if (changed) {
    post(kWillChangeFrameNotification, begin, end);
    post(kWillShowNotification, begin, end);
    scheduleDid(kDidShowNotification, begin, end);
  }
}

void Keyboard::hide() {
  const gfx::Rect screen = Screen::main().bounds();
  const gfx::Rect begin = shownFrame_;
  // Slides below the screen at the height it had while shown.
  const gfx::Rect end{0, screen.height(), screen.width(), begin.height()};
  visible_ = false;
  if (window_) {
    window_->setHidden(true);
    window_->removeAllSubviews();
  }
  post(kWillChangeFrameNotification, begin, end);
  post(kWillHideNotification, begin, end);
  scheduleDid(kDidHideNotification, begin, end);
}

// The did-notification follows when the keyboard's animation has ended; a newer change drops it.
void Keyboard::scheduleDid(const char* name, const gfx::Rect& begin, const gfx::Rect& end) {
  // A posted delivery cannot be cancelled, so the generation check also guards it. For example,
  // show then hide within 0.25 s: the show's delivery carries generation 1 while the counter is at
  // 2, so only did-hide is posted.
  if (didTimer_) didTimer_->invalidate();
  didTimer_.reset();
  const int generation = ++didGeneration_;
  auto deliver = [this, name, begin, end, generation] {
    if (generation == didGeneration_) post(name, begin, end);
  };
  // Even immediate animations deliver on the next turn, never inside show or hide.
  if (Animator::finishesImmediately()) base::RunLoop::main().post(deliver);
  else didTimer_ = base::RunLoop::main().after(kAnimationDuration, deliver);
}

void Keyboard::post(const char* name, const gfx::Rect& begin, const gfx::Rect& end) {
  base::Value info{{"frameBegin", rectValue(begin)},
                   {"frameEnd", rectValue(end)},
                   {"animationDuration", kAnimationDuration},
                   {"animationCurve", kAnimationCurve}};
  // Posted with no sender object.
  base::NotificationCenter::defaultCenter().post(name, nullptr, std::move(info));
}

gfx::Rect Keyboard::frameBegin(const base::Notification& n) { return rectFrom(n.userInfo, "frameBegin"); }
gfx::Rect Keyboard::frameEnd(const base::Notification& n) { return rectFrom(n.userInfo, "frameEnd"); }
double Keyboard::animationDuration(const base::Notification& n) {
  return base::doubleValue(n.userInfo, "animationDuration");
}
int Keyboard::animationCurve(const base::Notification& n) {
  return int(base::intValue(n.userInfo, "animationCurve"));
}

}  // namespace ui

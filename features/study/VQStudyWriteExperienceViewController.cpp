/*
 * Lets the user write a reflection and publish it as a POST to "Study/RecordFeeling" carrying the
 * token, `dataId` as "mid" and the trimmed text. viewDidLoad builds the text view, the "发布"
 * button, the accessory bar when one is returned, and keyboard observers that shrink the text view
 * to the space above the keyboard. While the page is on screen the shared keyboard manager is off,
 * and viewDidDisappear restores the state viewDidAppear recorded. `publishing_` is set when a
 * request goes out and cleared by either reply if the page still exists.
 */
#include "features/study/VQStudyWriteExperienceViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/text/NSStringCategories.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "input/VQInputAccessoryView.h"
#include "platform/services/Analytics.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"

void VQStudyWriteExperienceViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("写体会");
  view()->setBackgroundColor(gfx::Color::whiteColor());
  textView_ = std::make_shared<ui::PlaceholderTextView>(view()->bounds());
  textView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  textView_->setFont(VQFont::describeFont());
  textView_->setPlaceholder("请填写心得体会");
  textView_->setPlaceholderColor(VQColor::color999());
  // Spoken (and found by the console) by what it asks for.
  textView_->setAccessibilityLabel("请填写心得体会");
  view()->addSubview(textView_);
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      "发布", ui::BarButtonItemStyle::Plain,
      guarded<VQStudyWriteExperienceViewController>(
          [](VQStudyWriteExperienceViewController& self, ui::BarButtonItem&) { self.publishBtnClick(); })));

  // The bar may not be returned; the text view then keeps the plain keyboard and no delegate, and
  // dictation and drag-to-dismiss are absent.
  accessoryBar_ = VQInputAccessoryView::getInstanceWithTextView(textView_, 1);
  if (accessoryBar_) {
    accessoryBar_->setDelegate(sharedThis<VQStudyWriteExperienceViewController>());
    // With no custom input view the system keyboard stays, and the bar rides above it.
    textView_->setInputView(nullptr);
    textView_->setInputAccessoryView(accessoryBar_);
    // The bar hears the text view (its dictation, its dragging) and tells this page.
    textView_->setDelegate(accessoryBar_);
  }

  auto& center = base::NotificationCenter::defaultCenter();
  // The tokens are kept in members so the observers live as long as the page does.
  keyboardShowObserver_ = center.addObserver(
      ui::Keyboard::kWillShowNotification, nullptr,
      guarded<VQStudyWriteExperienceViewController>(
          [](VQStudyWriteExperienceViewController& self, const base::Notification& n) {
            // The keyboard's end frame gives the height to leave free; hiding passes 0, which
            // restores the full height.
            self.keyboardChanged(ui::Keyboard::frameEnd(n).height());
          }));
  keyboardHideObserver_ = center.addObserver(
      ui::Keyboard::kWillHideNotification, nullptr,
      guarded<VQStudyWriteExperienceViewController>(
          [](VQStudyWriteExperienceViewController& self, const base::Notification&) { self.keyboardChanged(0); }));
}

void VQStudyWriteExperienceViewController::keyboardChanged(double keyboardHeight) {
  gfx::Rect frame = view()->bounds();
  // Clamped at zero: bounds 600 high with a 300 keyboard give 300, and a 700 keyboard gives 0
  // rather than -100.
  frame.size.height = std::max(0.0, frame.height() - keyboardHeight);
  textView_->setFrame(frame);
}

void VQStudyWriteExperienceViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  // Recorded before disabling, so a manager that was already off stays off when the page goes.
  keyboardManagerWasEnabled_ = ui::KeyboardManager::shared().isEnabled();
  ui::KeyboardManager::shared().setEnabled(false);
}

void VQStudyWriteExperienceViewController::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  ui::KeyboardManager::shared().setEnabled(keyboardManagerWasEnabled_);
}

// Reached through the accessory bar, which is the text view's delegate; a drag over the text
// closes the keyboard.
void VQStudyWriteExperienceViewController::textViewWillBeginDragging() { view()->endEditing(true); }

void VQStudyWriteExperienceViewController::publishBtnClick() {
  // A second tap while the first publication is on its way would publish the text twice.
  if (publishing_) return;
  // Whitespace alone trims to empty, shows the error and sends nothing, leaving `publishing_`
  // false.
  const std::string content = NSStringCategories::stringByTrimingWhitespace(textView_->text());
  if (content.empty()) {
    VQProgressHUD::showErrorWithStatus("请填写内容");
    return;
  }
  // Cleared again in both the success and the failure callback.
  publishing_ = true;
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["mid"] = dataId;
  parameters["content"] = content;
  VQProgressHUD::show();
  using Self = VQStudyWriteExperienceViewController;
  // A publication answered after the page was left is still recorded and said; only closing the
  // page needs the page.
  const auto page = weakThis<Self>();
  VQNetworking::sharedInstance().POST(
      "Study/RecordFeeling", parameters,
      [page](const VQNetworking::Task&, const base::Value& reply) {
        // Locked once, so the flag and the closing below see the same page or none.
        auto self = page.lock();
        if (self) self->publishing_ = false;
        // Any code but 200, a missing one included, shows the server's "msg"; the flag is already
        // cleared, so the user may tap again.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        services::Analytics::shared().event("Statistics_Study_WriteExperienceOperation");
        VQProgressHUD::showSuccessWithStatus("操作成功");
        // The analytics event and the success message above do not need the page; only the pop
        // does.
        if (!self) return;
        if (auto navigation = self->navigationController()) navigation->popViewController(true);
      },
      [page](const VQNetworking::Task&, const base::Error& error) {
        if (auto self = page.lock()) self->publishing_ = false;
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

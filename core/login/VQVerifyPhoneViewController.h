#pragma once
// The phone verification screen ("VQVerifyPhoneViewController" of the storyboard "Login"): proves
// that the user holds a mobile number with a code sent by text message. Type 1 (the login screen's
// forgotten password) then opens the password reset; type 2 (profile and settings) binds the number
// to the account after the user confirmed the account password. The code button counts down 60 s
// after each request, whatever the server answered.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/NotificationCenter.h"

namespace ui {
class Button;
class Control;
class TextField;
}  // namespace ui

class VQVerifyPhoneViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "Login";
  static constexpr const char* kIdentifier = "VQVerifyPhoneViewController";
  static constexpr int64_t kTypeResetPassword = 1;
  static constexpr int64_t kTypeBindPhone = 2;

  // The purpose, set by the opener before the push.
  int64_t type = 0;
  // Type 2: runs with the new number after a successful binding.
  std::function<void(const std::string& mobile)> BindingPhoneSuccessBlock;

  // Outlets (the view tree owns them).
  std::weak_ptr<ui::TextField> captchaTextField;
  std::weak_ptr<ui::TextField> phoneNumberTextField;
  std::weak_ptr<ui::Button> nextBtn;
  std::weak_ptr<ui::Button> captchaBtn;

  // The screen's view takes a touch-down handler.
  void loadView() override;
  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

  void configureUI();
  // The code button's action: asks for a code for a valid number and starts the countdown.
  void getCaptcha(ui::Control& sender);
  // The next button's action: checks the typed code.
  void toNextView(ui::Control& sender);
  void sendRequestForGetCaptcha();
  void sendRequestForCheckCaptcha();
  void bindingPhoneNumRequest(const std::string& password);
  void toSetNewPassword();
  // A 1 followed by ten decimal digits of any script, nothing else.
  static bool validateMobile(const std::string& text);

 private:
  void buildViews();
  void startObservingEditing();
  std::string phoneNumber() const;
  std::string captcha() const;

  base::NotificationCenter::Token beginEditingObserver_;
  base::NotificationCenter::Token endEditingObserver_;
};

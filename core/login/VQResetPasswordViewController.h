#pragma once
// The password reset ("VQResetPasswordViewController" of the storyboard "Login"), the second step
// of a forgotten password: the new password twice, checked here before anything is sent, then sent
// with the verified number and code. Success returns to the root of the navigation stack, the login
// screen; nothing is logged in or stored.
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/NotificationCenter.h"

namespace ui {
class Button;
class Control;
class TextField;
}  // namespace ui

class VQResetPasswordViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "Login";
  static constexpr const char* kIdentifier = "VQResetPasswordViewController";
  // Set by the phone verification before the push.
  std::string mobile;
  std::string captcha;

  std::weak_ptr<ui::TextField> passwordTextField;
  std::weak_ptr<ui::TextField> verifyPasswordTextField;
  std::weak_ptr<ui::Button> commitButton;

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

  void configureUI();
  // Refuses different texts, then a password that is not 6 to 18 letters and digits of both kinds;
  // otherwise sends.
  void sendCommit(ui::Control& sender);
  void requsetChangePassword();

 private:
  void buildViews();

  base::NotificationCenter::Token beginEditingObserver_;
  base::NotificationCenter::Token endEditingObserver_;
};

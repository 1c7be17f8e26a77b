#include "core/login/VQResetPasswordViewController.h"

#include "core/login/VQEditBorderObservation.h"
#include "core/login/VQFormStyle.h"
#include "core/login/VQRegularExpression.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Value.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace {

constexpr int64_t kCodeSuccess = 200;
constexpr double kMargin = 20;
constexpr double kFieldHeight = 44;
constexpr double kTop = 84;

}  // namespace

void VQResetPasswordViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("设置密码");
  buildViews();
  configureUI();
  beginEditingObserver_ = VQEditBorderObservation::observeBeginEditing();
  endEditingObserver_ = VQEditBorderObservation::observeEndEditing();
}

void VQResetPasswordViewController::buildViews() {
  auto root = view();
  root->setBackgroundColor(gfx::Color::whiteColor());
  const double width = ui::Screen::main().bounds().size.width;

  auto password = std::make_shared<ui::TextField>(gfx::Rect{kMargin, kTop, width - 2 * kMargin, kFieldHeight});
  password->setPlaceholder("请输入新密码");
  password->setSecureTextEntry(true);
  root->addSubview(password);
  passwordTextField = password;

  auto again = std::make_shared<ui::TextField>(
      gfx::Rect{kMargin, kTop + kFieldHeight + 15, width - 2 * kMargin, kFieldHeight});
  again->setPlaceholder("请再次输入新密码");
  again->setSecureTextEntry(true);
  root->addSubview(again);
  verifyPasswordTextField = again;

  auto commit = ui::Button::make();
  commit->setFrame({kMargin, kTop + 2 * kFieldHeight + 45, width - 2 * kMargin, kFieldHeight});
  commit->setTitle("提交");
  commit->setTitleColor(gfx::Color::whiteColor());
  root->addSubview(commit);
  commitButton = commit;
}

void VQResetPasswordViewController::configureUI() {
  if (auto field = passwordTextField.lock()) VQFormStyle::styleField(*field);
  if (auto field = verifyPasswordTextField.lock()) VQFormStyle::styleField(*field);
  auto commit = commitButton.lock();
  if (!commit) return;
  VQFormStyle::styleMainButton(*commit);
  commit->addTarget<VQResetPasswordViewController>(sharedThis<VQResetPasswordViewController>(),
                                                   &VQResetPasswordViewController::sendCommit,
                                                   ui::ControlEventTouchUpInside);
}

void VQResetPasswordViewController::sendCommit(ui::Control&) {
  auto first = passwordTextField.lock();
  auto second = verifyPasswordTextField.lock();
  const std::string password = first ? first->text() : std::string();
  const std::string repeated = second ? second->text() : std::string();
  if (password != repeated) {
    VQProgressHUD::showErrorWithStatus("两次密码不一致");
    return;
  }
  if (!VQRegularExpression::validateMixPassword(password)) {
    VQProgressHUD::showErrorWithStatus("密码需为6到18位的字母与数字");
    return;
  }
  requsetChangePassword();
}

void VQResetPasswordViewController::requsetChangePassword() {
  auto field = passwordTextField.lock();
  base::Value parameters = {{"password", field ? field->text() : std::string()}, {"mobile", mobile}, {"captcha", captcha}};
  VQProgressHUD::show();
  // The answer ends the overlay even when the screen has gone; going back waits for the next turn.
  auto backToRoot = base::onMainQueue(guarded<VQResetPasswordViewController>([](VQResetPasswordViewController& self) {
    if (auto nav = self.navigationController()) nav->popToRootViewController(true);
  }));
  VQNetworking::sharedInstance().POST(
      "Captcha/FindPassword", parameters,
      [backToRoot](const VQNetworking::Task&, const base::Value& reply) {
        const std::string msg = base::stringValue(reply, "msg");
        if (base::intValue(reply, "code") != kCodeSuccess) {
          VQProgressHUD::showErrorWithStatus(msg);
          return;
        }
        VQProgressHUD::showSuccessWithStatus(msg);
        backToRoot();
      },
      [](const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void VQResetPasswordViewController::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  VQProgressHUD::dismiss();
}

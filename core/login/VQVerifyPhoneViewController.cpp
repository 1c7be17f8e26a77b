#include "core/login/VQVerifyPhoneViewController.h"

#include "core/login/VQEditBorderObservation.h"
#include "core/login/VQFormStyle.h"
#include "core/login/VQRegularExpression.h"
#include "core/login/VQResetPasswordViewController.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/UIButton+RXTimer.h"
#include "core/ui/VQTouchDownView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
#include "platform/base/Value.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"

namespace {

constexpr int64_t kCodeSuccess = 200;
constexpr int32_t kResendSeconds = 60;
constexpr unsigned kMaskTouchesPass = 1;

// Layout of the storyboard scene.
constexpr double kMargin = 20;
constexpr double kFieldHeight = 44;
constexpr double kCodeButtonWidth = 110;
constexpr double kRowGap = 15;
constexpr double kTop = 84;

}  // namespace

bool VQVerifyPhoneViewController::validateMobile(const std::string& text) {
  return VQRegularExpression::matches(R"(^1\d{10}$)", text);
}

void VQVerifyPhoneViewController::loadView() {
  auto root = std::make_shared<VQTouchDownView>(ui::Screen::main().bounds());
  root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  setView(root);
}

void VQVerifyPhoneViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  buildViews();
  // A finger that comes down anywhere outside the fields and buttons puts the keyboard away at once.
  if (auto root = std::dynamic_pointer_cast<VQTouchDownView>(view()))
    root->setTouchDownAction(base::whileAlive(view(), [](ui::View& self) { self.endEditing(true); }));
  configureUI();
  startObservingEditing();
}

void VQVerifyPhoneViewController::buildViews() {
  auto root = view();
  root->setBackgroundColor(gfx::Color::whiteColor());
  const double width = ui::Screen::main().bounds().size.width;

  auto phone = std::make_shared<ui::TextField>(gfx::Rect{kMargin, kTop, width - 2 * kMargin, kFieldHeight});
  phone->setPlaceholder("请输入手机号");
  phone->setKeyboardType(ui::KeyboardType::NumberPad);
  root->addSubview(phone);
  phoneNumberTextField = phone;

  const double codeTop = kTop + kFieldHeight + kRowGap;
  auto code = std::make_shared<ui::TextField>(
      gfx::Rect{kMargin, codeTop, width - 2 * kMargin - kCodeButtonWidth - 10, kFieldHeight});
  code->setPlaceholder("请输入验证码");
  code->setKeyboardType(ui::KeyboardType::NumberPad);
  root->addSubview(code);
  captchaTextField = code;

  auto codeButton = ui::Button::make();
  codeButton->setFrame({width - kMargin - kCodeButtonWidth, codeTop, kCodeButtonWidth, kFieldHeight});
  codeButton->setTitle("获取验证码");
  codeButton->setTitleColor(gfx::Color::whiteColor());
  codeButton->titleLabel().setFont(gfx::Font::systemFont(15));
  codeButton->addTarget<VQVerifyPhoneViewController>(sharedThis<VQVerifyPhoneViewController>(),
                                                     &VQVerifyPhoneViewController::getCaptcha,
                                                     ui::ControlEventTouchUpInside);
  root->addSubview(codeButton);
  captchaBtn = codeButton;

  auto next = ui::Button::make();
  next->setFrame({kMargin, codeTop + kFieldHeight + 30, width - 2 * kMargin, kFieldHeight});
  next->setTitle("下一步");
  next->setTitleColor(gfx::Color::whiteColor());
  next->addTarget<VQVerifyPhoneViewController>(sharedThis<VQVerifyPhoneViewController>(),
                                               &VQVerifyPhoneViewController::toNextView, ui::ControlEventTouchUpInside);
  root->addSubview(next);
  nextBtn = next;
}

void VQVerifyPhoneViewController::configureUI() {
  auto next = nextBtn.lock();
  if (type == kTypeBindPhone) {
    setTitle("绑定手机号");
    if (next) next->setTitle("绑定", ui::ControlStateNormal);
  } else if (type == kTypeResetPassword) {
    setTitle("验证手机号");
    if (next) next->setTitle("下一步", ui::ControlStateNormal);
  }
  if (auto field = phoneNumberTextField.lock()) VQFormStyle::styleField(*field);
  if (auto field = captchaTextField.lock()) VQFormStyle::styleField(*field);
  if (next) VQFormStyle::styleMainButton(*next);
  if (auto code = captchaBtn.lock()) {
    code->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::themeColor()), ui::ControlStateNormal);
    code->setBackgroundImage(VQColorToImage::createImageWithColor(gfx::Color::rgba(1, 129.0 / 255, 4.0 / 255, 1)),
                             ui::ControlStateDisabled);
    code->layer().cornerRadius = 4;
    code->layer().masksToBounds = true;
  }
}

void VQVerifyPhoneViewController::startObservingEditing() {
  beginEditingObserver_ = VQEditBorderObservation::observeBeginEditing();
  endEditingObserver_ = VQEditBorderObservation::observeEndEditing();
}

std::string VQVerifyPhoneViewController::phoneNumber() const {
  auto field = phoneNumberTextField.lock();
  return field ? field->text() : std::string();
}

std::string VQVerifyPhoneViewController::captcha() const {
  auto field = captchaTextField.lock();
  return field ? field->text() : std::string();
}

// --- Asking for a code

void VQVerifyPhoneViewController::getCaptcha(ui::Control& sender) {
  if (!validateMobile(phoneNumber())) {
    VQProgressHUD::showErrorWithStatus("请输入有效手机号");
    return;
  }
  sendRequestForGetCaptcha();
  if (auto button = captchaBtn.lock()) RXTimer::addTimerToCountDownWithSecond(button, kResendSeconds);
}

void VQVerifyPhoneViewController::sendRequestForGetCaptcha() {
  base::Value parameters = {{"mobile", phoneNumber()}, {"type", std::to_string(type)}};
  // The overlay goes up first, so that a refusal reported at once (no network) is not hidden
  // behind a spinner that nothing would take down.
  VQProgressHUD::showWithStatus("获取验证码...", kMaskTouchesPass);
  VQNetworking::sharedInstance().POST(
      "Captcha/PostCaptcha", parameters,
      [](const VQNetworking::Task&, const base::Value& reply) {
        if (base::intValue(reply, "code") == kCodeSuccess) VQProgressHUD::dismiss();
        else VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
      },
      [](const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

// --- Checking the code

void VQVerifyPhoneViewController::toNextView(ui::Control& sender) {
  if (!validateMobile(phoneNumber())) {
    VQProgressHUD::showErrorWithStatus("请输入有效手机号");
    return;
  }
  if (captcha().empty()) {
    VQProgressHUD::showErrorWithStatus("请输入验证码");
    return;
  }
  view()->endEditing(true);
  sendRequestForCheckCaptcha();
}

void VQVerifyPhoneViewController::sendRequestForCheckCaptcha() {
  base::Value parameters = {{"mobile", phoneNumber()}, {"captcha", captcha()}};
  using Self = VQVerifyPhoneViewController;
  // The overlay ends whether or not the screen is still there; the next step needs it.
  auto checked = guarded<Self>([](Self& self) {
    if (self.type != kTypeBindPhone) {
      self.toSetNewPassword();
      return;
    }
    VQUserHelper::sharedInstance().showVerifyViewCallback(
        self.guarded<Self>([](Self& screen, bool success, const std::string& password) {
          if (success) screen.bindingPhoneNumRequest(password);
        }));
  });
  VQNetworking::sharedInstance().POST(
      "Captcha/CheckCaptcha", parameters,
      [checked](const VQNetworking::Task&, const base::Value& reply) {
        VQProgressHUD::dismiss();
        if (base::intValue(reply, "code") != kCodeSuccess) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        checked();
      },
      [](const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void VQVerifyPhoneViewController::toSetNewPassword() {
  auto reset = ui::Storyboard::instantiateAs<VQResetPasswordViewController>(VQResetPasswordViewController::kStoryboard,
                                                                            VQResetPasswordViewController::kIdentifier);
  if (!reset) return;
  reset->captcha = captcha();
  reset->mobile = phoneNumber();
  if (auto nav = navigationController()) nav->pushViewController(reset, true);
}

// --- Binding

void VQVerifyPhoneViewController::bindingPhoneNumRequest(const std::string& password) {
  base::Value parameters = base::Value::object();
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  parameters["mobile"] = phoneNumber();
  parameters["password"] = password;
  parameters["captcha"] = captcha();
  using Self = VQVerifyPhoneViewController;
  auto bound = guarded<Self>([](Self& self) {
    if (self.BindingPhoneSuccessBlock) self.BindingPhoneSuccessBlock(self.phoneNumber());
    if (auto nav = self.navigationController()) nav->popViewController(true);
  });
  VQNetworking::sharedInstance().POST(
      "User/BindMobile", parameters,
      [bound](const VQNetworking::Task&, const base::Value& reply) {
        VQProgressHUD::dismiss();
        if (base::intValue(reply, "code") != kCodeSuccess) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        VQProgressHUD::showSuccessWithStatus("绑定手机号成功");
        services::Analytics::shared().event("Statistics_Me_BindingPhoneNumOperation");
        bound();
      },
      [](const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void VQVerifyPhoneViewController::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  if (auto field = phoneNumberTextField.lock()) field->setText("");
  if (auto field = captchaTextField.lock()) field->setText("");
  VQProgressHUD::dismiss();
}

#include "core/login/VQUserHelper.h"

#include "core/login/VQLoginHooks.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/services/Push.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

namespace {

constexpr double kUnreadPollInterval = 120;
constexpr int kMomentsTabIndex = 1;
constexpr int kNoticeTabIndex = 3;
constexpr int64_t kCodeSuccess = 200;
constexpr const char* kPushAliasType = "UserIDv3";

bool nonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

VQUserHelper& VQUserHelper::sharedInstance() {
  static VQUserHelper* instance = [] {
    auto* made = new VQUserHelper();  // lives for the process
    base::registerReset(base::ResetStage::Client, [made] {
      made->~VQUserHelper();
      new (made) VQUserHelper();
    });
    return made;
  }();
  return *instance;
}

VQUserHelper::VQUserHelper() {
  VQNetworking::setKickedHandler([] { VQUserHelper::sharedInstance().kicked(); });
}

bool VQUserHelper::isUserAvailable() const {
  return currentUser_ && nonEmpty(currentUser_->userID) && nonEmpty(token_);
}

void VQUserHelper::initializeData() {
  currentUser_ = VQUserModel();
  token_ = std::string();
}

std::string VQUserHelper::currentUserID() const {
  return currentUser_ ? currentUser_->userID.value_or("") : std::string();
}

base::Value VQUserHelper::tokenParameters() const {
  base::Value parameters = base::Value::object();
  if (token_) parameters["token"] = *token_;
  return parameters;
}

void VQUserHelper::userLogout() {
  // An absent id gives nothing to remove; the push service's answer does not matter here.
  if (currentUser_ && currentUser_->userID)
    services::Push::shared().removeAlias(*currentUser_->userID, kPushAliasType);
  if (auto& clear = VQLoginHooks::shared().clearTabBarItemsBadge) clear();
  initializeData();
  invalidateTimer();
}

void VQUserHelper::kicked() {
  // The success callback of the reply that carried 1003 finishes first.
  base::RunLoop::main().post([] { VQUserHelper::sharedInstance().kickedStep(); });
}

void VQUserHelper::kickedStep() {
  if (!kickAlert_) {
    kickAlert_ = ui::AlertView::make("提示", "您的账号在其他设备上登录\n如非本人操作, 请及时修改密码", "", {"确定"});
    kickAlert_->subscribeButtonClicked([](ui::AlertView&, int) {
      if (auto& push = VQLoginHooks::shared().pushLoginViewController) push();
    });
  }
  if (kickAlert_->isVisible()) return;
  if (!isUserAvailable()) return;
  userLogout();
  kickAlert_->show();
}

void VQUserHelper::queryUserUnreadMessageOnTimer() {
  invalidateTimer();
  massageTimer_ = base::Timer::scheduled(
      kUnreadPollInterval, true, [](base::Timer&) { VQUserHelper::sharedInstance().queryUserUnreadMessage(); },
      base::RunLoopMode::Common);
  massageTimer_->fire();
}

void VQUserHelper::invalidateTimer() {
  if (!massageTimer_) return;
  massageTimer_->invalidate();
  massageTimer_.reset();
}

void VQUserHelper::queryUserUnreadMessage() {
  base::Value parameters = tokenParameters();
  VQNetworking::sharedInstance().POST("User/Noread", parameters, [](const auto&, const base::Value& reply) {
    if (base::intValue(reply, "code") != kCodeSuccess) return;
    auto& update = VQLoginHooks::shared().updateTabBarItem;
    if (!update) return;
    update(kMomentsTabIndex, base::intValue(reply, "moments_noread"));
    update(kNoticeTabIndex, base::intValue(reply, "notice_noread"));
  });
}

void VQUserHelper::showVerifyViewCallback(VerifyCallback callback) {
  auto alert = ui::AlertView::make("验证用户信息", "请输入密码验证", "取消", {"验证"});
  alert->setAlertViewStyle(ui::AlertViewStyle::SecureTextInput);
  alert->subscribeButtonClicked([callback](ui::AlertView& shown, int index) {
    if (index != 1) return;
    auto field = shown.textFieldAtIndex(0);
    const std::string password = field ? field->text() : std::string();
    VQUserHelper::sharedInstance().verifyPasswordSuccess(password, [callback](bool success, const std::string& pwd) {
      base::RunLoop::main().post([callback, success, pwd] {
        if (callback) callback(success, pwd);
      });
    });
  });
  alert->show();
}

void VQUserHelper::verifyPasswordSuccess(const std::string& password, VerifyCallback success) {
  VQProgressHUD::showWithStatus("正在验证密码", VQProgressOverlay::MaskTypeClear);
  base::Value parameters = tokenParameters();
  if (currentUser_ && currentUser_->account) parameters["username"] = *currentUser_->account;
  parameters["password"] = password;
  VQNetworking::sharedInstance().POST(
      "User/ValidatePwd", parameters,
      [success, password](const auto&, const base::Value& reply) {
        if (base::intValue(reply, "code") != kCodeSuccess) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        VQProgressHUD::showWithStatus("验证成功");
        base::RunLoop::main().post([success, password] {
          if (success) success(true, password);
        });
      },
      [](const auto&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void VQUserHelper::verifyTokenCallback(TokenCallback callback) {
  base::Value parameters = tokenParameters();
  VQNetworking::sharedInstance().POST(
      "Login/CheckToken", parameters,
      [callback](const auto&, const base::Value& reply) {
        if (callback) callback(base::intValue(reply, "code") == kCodeSuccess);
      },
      [callback](const auto&, const base::Error&) {
        if (callback) callback(false);
      });
}

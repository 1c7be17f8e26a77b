#pragma once
// The fingerprint unlock: two red curtains close over the locked tab bar, the fingerprint is asked
// for, the stored credentials log in again under a 6 s time-out, the user is fetched, the curtains
// open and the delegate hears of it. Cancel, fallback and failure of the fingerprint clear the stored
// credentials and return to the login screen; so does anything that leaves the unlock unable to go
// on. A reply that comes after the time-out, a cancel or the screen's end changes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Value.h"

class VQFingerprintLoginDelegate;

namespace base {
class Timer;
}
namespace net {
class RequestOperation;
}
namespace services {
class AuthenticationContext;
}
namespace ui {
class ActivityIndicatorView;
class MeshTransformView;
}  // namespace ui

class VQFingerprintLoginViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "Login";
  static constexpr const char* kIdentifier = "VQFingerprintLoginViewController";
  static constexpr double kTimeOutSeconds = 6;

  // The unlock screen's picture.
  static constexpr const char* kEmblemImage = "emblem";

  VQFingerprintLoginViewController();
  ~VQFingerprintLoginViewController() override;

  // Told of a successful unlock; not kept alive by the screen.
  std::weak_ptr<VQFingerprintLoginDelegate> loginDelegate;

  // Made on first use.
  std::shared_ptr<ui::MeshTransformView> leftTransformView();
  std::shared_ptr<ui::MeshTransformView> rightTransformView();
  std::shared_ptr<ui::ActivityIndicatorView> activity();

  // The two requests of the unlock while they run.
  const std::shared_ptr<net::RequestOperation>& loginOperation() const { return loginOperation_; }
  const std::shared_ptr<net::RequestOperation>& userInfoOperation() const { return userInfoOperation_; }
  const std::shared_ptr<base::Timer>& timeOutTimer() const { return timeOutTimer_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void setupScreen();
  void validationFingerprint();
  void requestForUserToken();
  void requestForUserInfo();
  void closeAnimate();
  void requestTimeOut();
  void takeOnTimeoutTimer();
  void takeOffTimeoutTimer();
  void showLoginViewController();

  // The data as a JSON object; nothing for anything else.
  static std::optional<base::Value> dictionaryByJsonData(const std::string& data);

  // Whether a forced update stops the unlock from logging in. The application layer answers it
  // (the version checker); unset, nothing stops it.
  static void setMustUpdateQuery(std::function<bool()> query);

 private:
  void handleBiometricReply(bool success, std::optional<int64_t> errorCode);
  // A refused fingerprint: the credentials cleared, then the way back to the login screen, at once
  // for a cancel or the fallback, through the "验证失败" alert otherwise.
  static void refuseUnlock(std::optional<int64_t> errorCode, const std::function<void()>& backToLogin);
  // The login screen takes over 0.35 s later, the login state ended.
  static void returnToLogin();
  void handleLoginReply(const std::string& data);
  void handleUserReply(const std::string& data);
  // Ends the requests in flight and makes every reply still on its way stale.
  void cancelRequests();
  static void showAlert(const std::string& title, const std::string& message, std::function<void()> action);
  std::shared_ptr<net::RequestOperation> startPost(const std::string& path, const base::Value& parameters,
                                                   void (VQFingerprintLoginViewController::*handler)(const std::string&));

  std::shared_ptr<ui::MeshTransformView> leftTransformView_;
  std::shared_ptr<ui::MeshTransformView> rightTransformView_;
  std::shared_ptr<ui::ActivityIndicatorView> activity_;
  std::shared_ptr<net::RequestOperation> loginOperation_;
  std::shared_ptr<net::RequestOperation> userInfoOperation_;
  std::shared_ptr<base::Timer> timeOutTimer_;
  bool leaving_ = false;
};

#pragma once
// The one login state of the process: who is logged in and with which token. It lives in memory
// only, so every launch starts logged out; the login screens fill it. It also ends logins (logout,
// and the forced logout when the account signs in on another device), polls the unread counts that
// drive the tab badges every 120 s, asks for the password again before sensitive operations and
// checks the token with the server. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/login/VQUserModel.h"
#include "platform/base/Value.h"

namespace base {
class Timer;
}
namespace ui {
class AlertView;
}

class VQUserHelper {
 public:
  using VerifyCallback = std::function<void(bool success, const std::string& password)>;
  using TokenCallback = std::function<void(bool valid)>;

  // Made on first use (which also makes a 1003 reply of the HTTP client call kicked) and kept.
  static VQUserHelper& sharedInstance();

  // None from launch until the first login; an empty user after a logout.
  const std::optional<VQUserModel>& currentUser() const { return currentUser_; }
  void setCurrentUser(std::optional<VQUserModel> user) { currentUser_ = std::move(user); }
  // None from launch until the first login; the empty text after a logout.
  const std::optional<std::string>& token() const { return token_; }
  void setToken(std::optional<std::string> token) { token_ = std::move(token); }

  // The current user's id and the token are both non-empty.
  bool isUserAvailable() const;
  // The current user's id; empty while nobody is signed in.
  std::string currentUserID() const;
  // {"token": the token}; no entry while there is none.
  base::Value tokenParameters() const;

  // An empty user and the empty token.
  void initializeData();
  // Removes the push alias, clears the stored badges, empties the state and stops the unread poll.
  // The window root stays; the caller goes to the login screen.
  void userLogout();
  // The forced logout, queued for a later turn of the main queue: one logout and one alert however
  // many replies carry 1003.
  void kicked();

  // Restarts the unread poll: a query now, then every 120 s, also while the user scrolls.
  void queryUserUnreadMessageOnTimer();
  void queryUserUnreadMessage();
  void invalidateTimer();
  bool isPollingUnreadMessages() const { return massageTimer_ != nullptr; }

  // The password dialog; "验证" checks the typed password with the server and, when it is right,
  // calls back (on a later turn) with YES and the password. "取消" calls nothing.
  void showVerifyViewCallback(VerifyCallback callback);
  // Checks the password with the server; the callback only ever hears YES.
  void verifyPasswordSuccess(const std::string& password, VerifyCallback success);
  // Checks the token; the callback, when given, hears whether the server answered 200.
  void verifyTokenCallback(TokenCallback callback = {});

  // The forced-logout alert once it was made (it is made at the first forced logout and kept).
  std::shared_ptr<ui::AlertView> kickAlert() const { return kickAlert_; }

 private:
  VQUserHelper();
  void kickedStep();

  std::optional<VQUserModel> currentUser_;
  std::optional<std::string> token_;
  std::shared_ptr<base::Timer> massageTimer_;
  std::shared_ptr<ui::AlertView> kickAlert_;
};

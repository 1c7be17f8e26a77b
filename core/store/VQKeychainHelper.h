#pragma once
// The credentials of the last successful password login, kept in the keychain under the service
// "com.vq.lastLoginUser". They outlive logouts; a failed or cancelled fingerprint unlock clears them.
#include <optional>
#include <string>

#include "platform/base/Keychain.h"

class VQKeychainHelper : public base::Keychain {
 public:
  // The one credentials store of the process.
  static VQKeychainHelper& defaultAccount();

  // Each reads nothing when never stored; setting nothing removes the value.
  std::optional<std::string> username() const;
  void setUsername(const std::optional<std::string>& username);
  std::optional<std::string> password() const;
  void setPassword(const std::optional<std::string>& password);
  std::optional<std::string> userIdentifer() const;
  void setUserIdentifer(const std::optional<std::string>& userIdentifer);

  // Removes user name, password and user id together.
  void clearAllValues();

  // Deletes the item older versions left behind, when it holds an object. Start-up calls it first.
  static void clearDeprecatedData();

 private:
  VQKeychainHelper();
};

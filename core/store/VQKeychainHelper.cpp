/*
 * Keeps the last login's user name, password and user id as string values of one keychain service,
 * through the base keychain class this helper extends. clearDeprecatedData works on a separate
 * item through VQKeychain.
 */
#include "core/store/VQKeychainHelper.h"

#include "core/store/VQKeychain.h"
#include "core/store/VQUserDefaultsKeys.h"

// Every instance addresses the last-login service. defaultAccount makes the one instance on its
// first call.
VQKeychainHelper::VQKeychainHelper() : base::Keychain(VQKeychainKeys::kLastLoginUserService) {}

VQKeychainHelper& VQKeychainHelper::defaultAccount() {
  static VQKeychainHelper account;
  return account;
}

std::optional<std::string> VQKeychainHelper::username() const { return stringForKey(VQKeychainKeys::kUsername); }
void VQKeychainHelper::setUsername(const std::optional<std::string>& username) {
  setString(username, VQKeychainKeys::kUsername);
}

std::optional<std::string> VQKeychainHelper::password() const { return stringForKey(VQKeychainKeys::kPassword); }
void VQKeychainHelper::setPassword(const std::optional<std::string>& password) {
  setString(password, VQKeychainKeys::kPassword);
}

std::optional<std::string> VQKeychainHelper::userIdentifer() const {
  return stringForKey(VQKeychainKeys::kUserIdentifer);
}
void VQKeychainHelper::setUserIdentifer(const std::optional<std::string>& userIdentifer) {
  setString(userIdentifer, VQKeychainKeys::kUserIdentifer);
}

void VQKeychainHelper::clearAllValues() { removeAllItems(); }

void VQKeychainHelper::clearDeprecatedData() {
  // Deletes only what load can decode; an item whose text does not parse, or that holds null,
  // stays.
  if (VQKeychain::load(VQKeychainKeys::kDeprecatedUserData)) VQKeychain::deleteItem(VQKeychainKeys::kDeprecatedUserData);
}

/*
 * Keeps the demo's changing account state in memory: the constructor reads users.json and
 * branches.json once, and logins, password and mobile changes, token lookups and uploads then work
 * on that copy under one mutex, never writing back to the fixtures. Tokens live in two maps, token
 * to username and username to token, which login, signInElsewhere and logout update together so a
 * user holds at most one live token. Uploads are written to the uploads folder under random names,
 * with their original names remembered.
 */
#include "demo/DemoState.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>

#include "platform/base/FileSystem.h"

namespace testing_support {

namespace {

// Lower-case hex of the SHA-256 digest: 32 bytes give 64 characters, high nibble first, so byte
// 0xA7 becomes "a7".
std::string sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0xF]);
  }
  return out;
}

// ".jpg" of "photo.jpg" when the extension is short and plain, else "".
std::string plainExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  // The dot counts toward the 9: "photo.jpg" has dot 5 and size 9, a difference of 4, giving
  // ".jpg"; extensions of nine or more characters after the dot are dropped.
  if (dot == std::string::npos || name.size() - dot > 9) return {};
  for (size_t i = dot + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return {};
  return name.substr(dot);
}

template <typename Users>
auto findUser(Users& users, const std::string& username) -> decltype(&*users.begin()) {
  // An empty username never matches any record.
  if (username.empty()) return nullptr;
  for (auto& user : users)
    if (base::stringValue(user, "username") == username) return &user;
  return nullptr;
}

}  // namespace

std::string randomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  // 16 bytes give the 32-character tokens, 12 the 24-character upload names and 8 the 16-character
  // salts.
  RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes));
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : raw) {
    out.push_back(hex[c >> 4]);
    out.push_back(hex[c & 0xF]);
  }
  return out;
}

DemoState::DemoState(std::filesystem::path fixtures, std::filesystem::path storage)
    : fixtures_(std::move(fixtures)), uploads_(std::move(storage) / "uploads") {
  // The uploads folder is made up front; loaded_ turns true once users.json is read, even without
  // a users array, while branches.json is optional.
  base::FileSystem::createDirectories(uploads_);
  if (auto data = base::FileSystem::readDictionary(fixtures_ / "users.json")) {
    if (const base::Value* users = base::member(*data, "users"); users && users->is_array()) users_ = *users;
    headerName_ = base::stringValue(*data, "header_name");
    loaded_ = true;
  }
  if (auto data = base::FileSystem::readDictionary(fixtures_ / "branches.json")) {
    if (const base::Value* list = base::member(*data, "branches"); list && list->is_array()) branches_ = *list;
  }
}

const base::Value* DemoState::branch(const std::string& key, const std::string& value) const {
  // An empty value matches no branch.
  if (value.empty()) return nullptr;
  for (const auto& branch : branches_)
    if (base::stringValue(branch, key) == value) return &branch;
  return nullptr;
}

std::string DemoState::headerName() const { return headerName_; }

bool DemoState::checkPassword(const std::string& username, const std::string& password) const {
  std::lock_guard lock(mutex_);
  const base::Value* user = findUser(users_, username);
  if (!user) return false;
  const std::string expected = base::stringValue(*user, "password_sha256");
  const std::string given = sha256Hex(base::stringValue(*user, "password_salt") + password);
  // CRYPTO_memcmp compares every byte whatever the first difference, and it needs equal lengths,
  // hence the size check first.
  return expected.size() == given.size() && CRYPTO_memcmp(expected.data(), given.data(), given.size()) == 0;
}

std::optional<std::string> DemoState::login(const std::string& username, const std::string& password) {
  // checkPassword takes and releases the mutex itself; login locks it only afterwards, since one
  // thread cannot lock a std::mutex twice.
  if (!checkPassword(username, password)) return std::nullopt;
  std::lock_guard lock(mutex_);
  // The user's older token is removed from tokenToUser_, so requests with it no longer find a
  // user.
  if (auto old = userToToken_.find(username); old != userToToken_.end()) tokenToUser_.erase(old->second);
  const std::string token = randomHex(16);
  tokenToUser_[token] = username;
  userToToken_[username] = token;
  return token;
}

bool DemoState::signInElsewhere(const std::string& username) {
  std::lock_guard lock(mutex_);
  auto held = userToToken_.find(username);
  if (held == userToToken_.end()) return false;
  tokenToUser_.erase(held->second);
  // The other device's token; nobody here knows it.
  const std::string token = randomHex(16);
  tokenToUser_[token] = username;
  // The entry is replaced in place, so userToToken_ still names a token and a later login or
  // signInElsewhere retires this one.
  held->second = token;
  return true;
}

std::optional<base::Value> DemoState::userForToken(const std::string& token) const {
  std::lock_guard lock(mutex_);
  auto it = tokenToUser_.find(token);
  if (token.empty() || it == tokenToUser_.end()) return std::nullopt;
  if (const base::Value* user = findUser(users_, it->second)) return *user;
  return std::nullopt;
}

std::optional<std::string> DemoState::usernameForToken(const std::string& token) const {
  std::lock_guard lock(mutex_);
  auto it = tokenToUser_.find(token);
  if (token.empty() || it == tokenToUser_.end()) return std::nullopt;
  return it->second;
}

bool DemoState::setUserField(const std::string& token, const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  auto it = tokenToUser_.find(token);
  if (token.empty() || it == tokenToUser_.end()) return false;
  base::Value* user = findUser(users_, it->second);
  if (!user) return false;
  // A missing or non-object "user" member is replaced by an empty object before the field is set.
  if (!base::member(*user, "user") || !(*user)["user"].is_object()) (*user)["user"] = base::Value::object();
  (*user)["user"][key] = value;
  return true;
}

bool DemoState::setUserCount(const std::string& token, const std::string& key, int64_t value) {
  std::lock_guard lock(mutex_);
  auto it = tokenToUser_.find(token);
  if (token.empty() || it == tokenToUser_.end()) return false;
  base::Value* user = findUser(users_, it->second);
  if (!user) return false;
  (*user)[key] = value;
  return true;
}

bool DemoState::logout(const std::string& token) {
  std::lock_guard lock(mutex_);
  auto it = tokenToUser_.find(token);
  if (token.empty() || it == tokenToUser_.end()) return false;
  // The username entry is erased first, while `it` is still valid for reading it->second.
  userToToken_.erase(it->second);
  tokenToUser_.erase(it);
  return true;
}

std::optional<std::string> DemoState::accountOfMobile(const std::string& mobile) const {
  if (mobile.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  for (const auto& user : users_) {
    const base::Value* record = base::member(user, "user");
    // The first record whose "user" member holds the number wins.
    if (record && base::stringValue(*record, "mobile") == mobile) return base::stringValue(user, "username");
  }
  return std::nullopt;
}

bool DemoState::setPassword(const std::string& username, const std::string& password) {
  std::lock_guard lock(mutex_);
  base::Value* user = findUser(users_, username);
  if (!user) return false;
  // A new salt with every password, so equal passwords never show as equal hashes.
  const std::string salt = randomHex(8);
  (*user)["password_salt"] = salt;
  (*user)["password_sha256"] = sha256Hex(salt + password);
  return true;
}

bool DemoState::bindMobile(const std::string& username, const std::string& mobile) {
  std::lock_guard lock(mutex_);
  base::Value* user = findUser(users_, username);
  if (!user) return false;
  if (!base::member(*user, "user") || !(*user)["user"].is_object()) (*user)["user"] = base::Value::object();
  (*user)["user"]["mobile"] = mobile;
  return true;
}

std::optional<std::string> DemoState::storeUpload(const std::string& originalName, const std::string& bytes) {
  const std::string stored = randomHex(12) + plainExtension(originalName);
  // The file is written before the lock is taken, and on failure no name is recorded. Example:
  // "photo.jpg" becomes "/uploads/" plus 24 hex characters plus ".jpg".
  if (!base::FileSystem::writeAtomically(uploads_ / stored, bytes)) return std::nullopt;
  std::lock_guard lock(mutex_);
  uploadNames_[stored] = originalName;
  return "/uploads/" + stored;
}

std::optional<std::string> DemoState::uploadName(const std::string& storedName) const {
  std::lock_guard lock(mutex_);
  // Keyed by the bare stored name, without the "/uploads/" prefix that storeUpload answers.
  auto it = uploadNames_.find(storedName);
  if (it == uploadNames_.end()) return std::nullopt;
  return it->second;
}

}  // namespace testing_support

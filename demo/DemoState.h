#pragma once
// What the demo server remembers: the fixture users (with the passwords and mobile numbers changed
// since it started; nothing is written back to the fixtures), the token each signed-in user holds (a
// new login replaces it, so the older token then answers "signed in elsewhere"), the uploaded files,
// and the fixture branches (branches.json), the one list of branches every area hands out.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Value.h"

namespace testing_support {

class DemoState {
 public:
  DemoState(std::filesystem::path fixtures, std::filesystem::path storage);

  bool isLoaded() const { return loaded_; }
  const std::filesystem::path& fixtures() const { return fixtures_; }
  const std::filesystem::path& uploads() const { return uploads_; }
  std::string headerName() const;

  // The fixture branches, each with "code" (of its QR code), "branch_id", "name" and its record.
  const base::Value& branches() const { return branches_; }
  // The branch whose field `key` reads `value` (numbers compared as their text), or none.
  const base::Value* branch(const std::string& key, const std::string& value) const;

  // A new token for the user when the password matches, else none.
  std::optional<std::string> login(const std::string& username, const std::string& password);
  // Whether the password is the user's, without touching any token.
  bool checkPassword(const std::string& username, const std::string& password) const;
  // The account signs in on another device: the token the user holds is retired, so the client's
  // next request with it answers 1003. False when the user holds no token.
  bool signInElsewhere(const std::string& username);
  // The fixture record of the token's user ("user", "moments_noread", ...), or none.
  std::optional<base::Value> userForToken(const std::string& token) const;

  // The account whose record holds the mobile number, or none.
  std::optional<std::string> accountOfMobile(const std::string& mobile) const;
  // Replaces the user's password (kept as a salted hash under a new salt). False for an unknown user.
  bool setPassword(const std::string& username, const std::string& password);
  // Stores the number in the user's record. False for an unknown user.
  bool bindMobile(const std::string& username, const std::string& mobile);

  // The account that holds the token, or none.
  std::optional<std::string> usernameForToken(const std::string& token) const;
  // Sets one text field of the token's user record ("name", "favicon", ...). False for a token that
  // holds no account.
  bool setUserField(const std::string& token, const std::string& key, const std::string& value);
  // Sets a count kept at the top of the token's user record ("notice_noread", ...). False for a token
  // that holds no account.
  bool setUserCount(const std::string& token, const std::string& key, int64_t value);
  // Ends the session of the token: it answers "signed out" from now on. False for an unknown token.
  bool logout(const std::string& token);

  // Keeps the bytes under a fresh name; answers the stored path "/uploads/<name>".
  std::optional<std::string> storeUpload(const std::string& originalName, const std::string& bytes);
  // The original name of an upload (for the download's suggested name), or none.
  std::optional<std::string> uploadName(const std::string& storedName) const;

 private:
  std::filesystem::path fixtures_;
  std::filesystem::path uploads_;
  std::string headerName_;
  base::Value branches_ = base::Value::array();  // read only once loaded
  bool loaded_ = false;

  mutable std::mutex mutex_;
  base::Value users_ = base::Value::array();  // under mutex_: the server threads change them
  std::map<std::string, std::string> tokenToUser_;
  std::map<std::string, std::string> userToToken_;
  std::map<std::string, std::string> uploadNames_;
};

// Random bytes as lower-case hex (2 characters a byte).
std::string randomHex(size_t bytes);

}  // namespace testing_support

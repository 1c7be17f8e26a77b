#pragma once
// An error as the platform reports one: a domain, a code and user info, with an optional underlying
// error. User info keys the client reads: "msg" (the client's own message) and
// "NSLocalizedDescription" (the localised description).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace base {

struct Error {
  static constexpr const char* kLocalizedDescriptionKey = "NSLocalizedDescription";

  std::string domain;
  int64_t code = 0;
  std::map<std::string, std::string> userInfo;
  std::shared_ptr<const Error> underlying;

  Error() = default;
  Error(std::string domain, int64_t code, std::string description = {});

  // The description in user info, or the platform's generic sentence naming domain and code.
  std::string localizedDescription() const;
  // The text under a user info key, or "" when there is none.
  std::string info(const std::string& key) const;
};

}  // namespace base

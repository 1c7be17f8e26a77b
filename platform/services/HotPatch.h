#pragma once
// The remote hot-patch service. Here it only keeps what the client gives it: the application key,
// the public key that signed patches would be checked against, the user data and the number of
// sync requests. It downloads and runs nothing.
#include <optional>
#include <string>

#include "platform/base/Value.h"

namespace services {

class HotPatch {
 public:
  static HotPatch& shared();

  void start(const std::string& appKey);
  void setPublicKey(const std::string& pemPublicKey);
  // Replaces the whole user data dictionary (a non-object is kept as an empty dictionary).
  void setUserData(const base::Value& userData);
  void sync();

  const std::optional<std::string>& appKey() const { return appKey_; }
  const std::optional<std::string>& publicKey() const { return publicKey_; }
  const base::Value& userData() const { return userData_; }
  int syncCount() const { return syncCount_; }

 private:
  HotPatch() = default;
  std::optional<std::string> appKey_;
  std::optional<std::string> publicKey_;
  base::Value userData_ = base::Value::object();
  int syncCount_ = 0;
};

}  // namespace services

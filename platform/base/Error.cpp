/*
 * Builds errors whose description lives in user info, and reads user info back with fallbacks.
 */
#include "platform/base/Error.h"

namespace base {

Error::Error(std::string d, int64_t c, std::string description) : domain(std::move(d)), code(c) {
  // An empty description is not stored, so localizedDescription gives the generic sentence
  // instead.
  if (!description.empty()) userInfo[kLocalizedDescriptionKey] = std::move(description);
}

std::string Error::localizedDescription() const {
  auto it = userInfo.find(kLocalizedDescriptionKey);
  if (it != userInfo.end()) return it->second;
  return "The operation couldn\u2019t be completed. (" + domain + " error " + std::to_string(code) + ".)";
}

std::string Error::info(const std::string& key) const {
  auto it = userInfo.find(key);
  return it == userInfo.end() ? std::string() : it->second;
}

}  // namespace base

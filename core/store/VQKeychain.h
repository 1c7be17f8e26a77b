#pragma once
// Raw keychain items that hold one archived object per service name (service and account are both
// the name). The archive is the object's JSON text; an item that does not hold one reads as nothing.
#include <optional>
#include <string>

#include "platform/base/Value.h"

class VQKeychain {
 public:
  // The query that addresses the service's item: class, service, account and accessibility.
  static base::Value getKeychainQuery(const std::string& service);
  // Replaces the service's item with the archived object.
  static void save(const std::string& service, const base::Value& data);
  // The object in the service's item; nothing when there is none or it cannot be unarchived.
  static std::optional<base::Value> load(const std::string& service);
  // Deletes the service's item ("delete" itself is a C++ keyword).
  static void deleteItem(const std::string& service);
};

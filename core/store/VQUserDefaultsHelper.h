#pragma once
// Class operations on the standard user-defaults store. A value saved reads back at once; the store
// writes the changes of a turn to disk after it, off the main thread. The keys are in
// VQUserDefaultsKeys.h.
#include <optional>
#include <string>

#include "platform/base/Value.h"

class VQUserDefaultsHelper {
 public:
  // Stores the object under the key; a null Value removes the key.
  static void saveValue(const base::Value& value, const std::string& key);
  // The object under the key; nothing when none is stored or registered.
  static std::optional<base::Value> valueWithKey(const std::string& key);

  static bool boolValueWithKey(const std::string& key);  // absent: NO
  static void saveBoolValue(bool value, const std::string& key);

  static void setFloat(float value, const std::string& key);
  static float floatForKey(const std::string& key);  // absent: 0

  static void registerDefaultsWithDict(const base::Value& dictionary);

  // Kept for callers that log the store; it prints nothing.
  static void print();
};

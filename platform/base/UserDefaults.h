#pragma once
// The user-defaults store: small settings that survive a restart, kept in one JSON file in the
// sandbox's Preferences folder. Memory is the truth: a value set reads back at once, and the changes
// of one run-loop turn reach the file in one atomic write off the main thread (at the latest when the
// program exits normally). synchronize() waits for that write and retries one that failed. Registered
// defaults are read when nothing is stored and are never written. Safe to use from any thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Value.h"

namespace base {
class CoalescedWriter;
}

namespace base {

class UserDefaults {
 public:
  static UserDefaults& standard();

  // Reads follow the platform's rules: numbers, bools and numeric texts are converted, anything
  // else (and a key with nothing stored or registered) reads 0 / NO / nothing.
  std::optional<Value> objectForKey(const std::string& key) const;
  std::optional<Value> dictionaryForKey(const std::string& key) const;  // only a dictionary
  std::optional<std::string> stringForKey(const std::string& key) const;  // a text, or a number's text
  int64_t integerForKey(const std::string& key) const;
  uint64_t unsignedForKey(const std::string& key) const;
  bool boolForKey(const std::string& key) const;
  float floatForKey(const std::string& key) const;  // a float stored reads back exactly
  double doubleForKey(const std::string& key) const;

  void setObject(const Value& value, const std::string& key);  // a null Value removes the key
  void setString(const std::string& value, const std::string& key);
  void setInteger(int64_t value, const std::string& key);
  void setUnsigned(uint64_t value, const std::string& key);
  void setBool(bool value, const std::string& key);
  void setFloat(float value, const std::string& key);
  void setDouble(double value, const std::string& key);
  void removeObject(const std::string& key);

  // Values read when nothing is stored under their keys; merged over earlier registrations.
  void registerDefaults(const Value& dictionary);

  // Waits for the pending write, or makes it now; true when the file holds the stored values.
  bool synchronize();

  // Forgets the values in memory and reads the file again, as a new process over the same device
  // folder would after this one quit (so what is pending is written first; registered defaults
  // stay: a program registers them at each launch).
  void reloadFromDisk();

  // Writes of the file attempted so far (tests count them).
  uint64_t fileWriteCount() const;

  // The file of the current device folder.
  static std::filesystem::path filePath();

 private:
  UserDefaults();
  ~UserDefaults();
  std::optional<Value> lookup(const std::string& key) const;
  void store(const std::string& key, Value value);
  void loadIfNeeded() const;
  bool writeSnapshot();

  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable Value values_ = Value::object();
  Value registered_ = Value::object();
  std::unique_ptr<CoalescedWriter> writer_;
};

}  // namespace base

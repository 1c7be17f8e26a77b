#include "platform/base/UserDefaults.h"

#include "platform/base/CoalescedWriter.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProcessReset.h"

namespace base {

UserDefaults& UserDefaults::standard() {
  static UserDefaults* defaults = [] {
    auto* made = new UserDefaults;  // lives for the process
    // As at a launch: nothing registered yet, and the file read lazily, after the device folder
    // (reset in the same stage) is fresh.
    registerReset(ResetStage::Storage, [made] {
      made->writer_->discard();  // flushed at the drain, into the folder that goes now
      std::lock_guard lock(made->mutex_);
      made->loaded_ = false;
      made->values_ = Value::object();
      made->registered_ = Value::object();
    });
    return made;
  }();
  return *defaults;
}

UserDefaults::UserDefaults() : writer_(std::make_unique<CoalescedWriter>([this] { return writeSnapshot(); })) {}
UserDefaults::~UserDefaults() = default;

std::filesystem::path UserDefaults::filePath() { return Device::preferences() / "standard.json"; }

void UserDefaults::loadIfNeeded() const {
  if (loaded_) return;
  loaded_ = true;
  values_ = Value::object();
  const auto path = filePath();
  if (!FileSystem::exists(path)) return;
  if (auto stored = FileSystem::readDictionary(path)) {
    values_ = std::move(*stored);
    return;
  }
  // An unreadable file is kept aside rather than overwritten by the next write, so nothing in it
  // is lost for good; the store starts empty.
  FileSystem::move(path, path.string() + ".corrupt");
}

// Runs on the writer, never under the lock for the file work: the main thread keeps reading and
// setting while the file is written.
bool UserDefaults::writeSnapshot() {
  Value snapshot;
  {
    std::lock_guard lock(mutex_);
    snapshot = values_;
  }
  const auto path = filePath();
  FileSystem::createDirectories(path.parent_path());
  return FileSystem::writeDictionary(snapshot, path);
}

std::optional<Value> UserDefaults::lookup(const std::string& key) const {
  loadIfNeeded();
  if (auto it = values_.find(key); it != values_.end()) return *it;
  if (auto it = registered_.find(key); it != registered_.end()) return *it;
  return std::nullopt;
}

void UserDefaults::store(const std::string& key, Value value) {
  std::lock_guard lock(mutex_);
  loadIfNeeded();
  if (value.is_null()) {
    if (!values_.contains(key)) return;
    values_.erase(key);
  } else {
    values_[key] = std::move(value);
  }
  writer_->changed();
}

std::optional<Value> UserDefaults::objectForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return lookup(key);
}

std::optional<Value> UserDefaults::dictionaryForKey(const std::string& key) const {
  auto value = objectForKey(key);
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
  auto value = objectForKey(key);
  if (!value || !(value->is_string() || value->is_number() || value->is_boolean())) return std::nullopt;
  return stringValue(*value);
}

int64_t UserDefaults::integerForKey(const std::string& key) const {
  auto value = objectForKey(key);
  return value ? intValue(*value) : 0;
}

uint64_t UserDefaults::unsignedForKey(const std::string& key) const {
  auto value = objectForKey(key);
  if (!value) return 0;
  if (value->is_number_unsigned()) return value->get<uint64_t>();
  return static_cast<uint64_t>(intValue(*value));
}

bool UserDefaults::boolForKey(const std::string& key) const {
  auto value = objectForKey(key);
  return value && boolValue(*value);
}

float UserDefaults::floatForKey(const std::string& key) const {
  auto value = objectForKey(key);
  return value ? floatValue(*value) : 0.0f;
}

double UserDefaults::doubleForKey(const std::string& key) const {
  auto value = objectForKey(key);
  return value ? doubleValue(*value) : 0.0;
}

void UserDefaults::setObject(const Value& value, const std::string& key) { store(key, value); }
void UserDefaults::setString(const std::string& value, const std::string& key) { store(key, Value(value)); }
void UserDefaults::setInteger(int64_t value, const std::string& key) { store(key, Value(value)); }
void UserDefaults::setUnsigned(uint64_t value, const std::string& key) { store(key, Value(value)); }
void UserDefaults::setBool(bool value, const std::string& key) { store(key, Value(value)); }
// A float widens exactly to a double, and the file keeps doubles to the last bit, so reading it
// back as a float gives the very float that was stored.
void UserDefaults::setFloat(float value, const std::string& key) { store(key, Value(static_cast<double>(value))); }
void UserDefaults::setDouble(double value, const std::string& key) { store(key, Value(value)); }
void UserDefaults::removeObject(const std::string& key) { store(key, Value()); }

void UserDefaults::registerDefaults(const Value& dictionary) {
  if (!dictionary.is_object()) return;
  std::lock_guard lock(mutex_);
  for (const auto& [key, value] : dictionary.items()) registered_[key] = value;
}

bool UserDefaults::synchronize() { return writer_->flush(); }

void UserDefaults::reloadFromDisk() {
  writer_->flush();
  writer_->discard();  // a write that failed is not made over the file read now
  std::lock_guard lock(mutex_);
  loaded_ = false;
  loadIfNeeded();
}

uint64_t UserDefaults::fileWriteCount() const { return writer_->writeCount(); }

}  // namespace base

/*
 * Each operation forwards one call to the platform's standard user-defaults store, fetched again
 * on every call. print does nothing.
 */
#include "core/store/VQUserDefaultsHelper.h"

#include "platform/base/UserDefaults.h"

namespace {
base::UserDefaults& store() { return base::UserDefaults::standard(); }
}  // namespace

void VQUserDefaultsHelper::saveValue(const base::Value& value, const std::string& key) {
  store().setObject(value, key);
}

std::optional<base::Value> VQUserDefaultsHelper::valueWithKey(const std::string& key) { return store().objectForKey(key); }

bool VQUserDefaultsHelper::boolValueWithKey(const std::string& key) { return store().boolForKey(key); }

void VQUserDefaultsHelper::saveBoolValue(bool value, const std::string& key) {
  store().setBool(value, key);
}

void VQUserDefaultsHelper::setFloat(float value, const std::string& key) {
  store().setFloat(value, key);
}

float VQUserDefaultsHelper::floatForKey(const std::string& key) { return store().floatForKey(key); }

void VQUserDefaultsHelper::registerDefaultsWithDict(const base::Value& dictionary) {
  store().registerDefaults(dictionary);
}

void VQUserDefaultsHelper::print() {}

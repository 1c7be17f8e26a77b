#include "core/store/VQRealmManager.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/Error.h"
#include "platform/db/Configuration.h"
#include "platform/db/Migration.h"
#include "platform/db/ObjectStore.h"
#include "platform/db/StoreError.h"

namespace {

constexpr const char* kNewsCellClass = "VQNewsCellRealm";

// Moves a file the store cannot use (damaged, or written by a newer version of the app) out of the
// way, with its journal files, so the app starts with a fresh store and the old file is kept for
// inspection instead of being overwritten.
bool setAside(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path target;
  for (int n = 1; n < 1000; ++n) {
    target = path;
    target += ".unreadable-" + std::to_string(n);
    if (!std::filesystem::exists(target, ec)) break;
  }
  std::filesystem::rename(path, target, ec);
  if (ec) return false;
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path journal = path;
    journal += suffix;
    std::filesystem::path journalTarget = target;
    journalTarget += suffix;
    if (std::filesystem::exists(journal, ec)) std::filesystem::rename(journal, journalTarget, ec);
  }
  return true;
}

}  // namespace

void VQRealmManager::migrate(db::Migration& migration, uint64_t oldSchemaVersion) {
  if (oldSchemaVersion < 1) {
    migration.enumerateObjects(kNewsCellClass, [](const db::Object&, db::Object& newObject) {
      newObject.set("numberOfComments", int64_t{0});
    });
  }
  if (oldSchemaVersion < 2) {
    migration.enumerateObjects(kNewsCellClass, [](const db::Object&, db::Object& newObject) {
      newObject.set("numberOfComments", int64_t{0});
      newObject.set("branch", "");
      newObject.set("branchColor", "");
    });
  }
}

void VQRealmManager::reportStoreFailure(const base::Error& error, const std::string& action) {
  std::fprintf(stderr, "object store: %s failed: %s\n", action.c_str(), error.localizedDescription().c_str());
}

void VQRealmManager::realmUpdate() {
  db::Configuration configuration = db::Configuration::defaultConfiguration();
  configuration.schemaVersion = kSchemaVersion;
  configuration.migrationBlock = &VQRealmManager::migrate;
  db::Configuration::setDefaultConfiguration(configuration);
  try {
    db::ObjectStore::defaultStore();
    return;
  } catch (const db::StoreError& error) {
    std::fprintf(stderr, "object store: cannot open %s: %s\n", configuration.path.c_str(), error.what());
    // A file that cannot be opened at all (no permission, no space) is left alone: a fresh file
    // would fail the same way.
    if (error.code() == db::StoreErrorCode::OpenFailed || !setAside(configuration.path)) return;
  }
  try {
    db::ObjectStore::defaultStore();
  } catch (const db::StoreError& error) {
    std::fprintf(stderr, "object store: cannot create %s: %s\n", configuration.path.c_str(), error.what());
  }
}

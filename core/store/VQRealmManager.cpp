#include "core/store/VQRealmManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "platform/base/Background.h"
#include "platform/base/Error.h"
#include "platform/base/ProcessReset.h"
#include "platform/db/Configuration.h"
#include "platform/db/Migration.h"
#include "platform/db/ObjectStore.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/StoreError.h"

namespace {

// Filled at start-up on the main thread by the modules' registrations, read when the store opens.
// A process reset empties it: the modules register again, as a new process would.
std::vector<VQStoredClass>& storedClasses() {
  static auto* classes = [] {
    auto* made = new std::vector<VQStoredClass>();  // lives for the process
    base::registerReset(base::ResetStage::Client, [made] { made->clear(); });
    return made;
  }();
  return *classes;
}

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

void VQRealmManager::registerStoredClass(VQStoredClass storedClass) {
  if (!storedClass.schema) return;
  db::SchemaRegistry::shared().registerClass(storedClass.schema);
  auto& classes = storedClasses();
  const auto sameName = [&](const VQStoredClass& known) {
    return known.schema->className() == storedClass.schema->className();
  };
  if (auto known = std::find_if(classes.begin(), classes.end(), sameName); known != classes.end()) {
    *known = std::move(storedClass);
  } else {
    classes.push_back(std::move(storedClass));
  }
}

uint64_t VQRealmManager::schemaVersion() {
  uint64_t version = 0;
  for (const auto& storedClass : storedClasses()) {
    for (const auto& step : storedClass.migrationSteps) version = std::max(version, step.schemaVersion);
  }
  return version;
}

void VQRealmManager::migrate(db::Migration& migration, uint64_t oldSchemaVersion) {
  std::vector<const VQStoredClass::MigrationStep*> due;
  for (const auto& storedClass : storedClasses()) {
    for (const auto& step : storedClass.migrationSteps) {
      if (oldSchemaVersion < step.schemaVersion && step.migrate) due.push_back(&step);
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const auto* a, const auto* b) { return a->schemaVersion < b->schemaVersion; });
  for (const auto* step : due) step->migrate(migration);
}

void VQRealmManager::reportStoreFailure(const base::Error& error, const std::string& action) {
  std::fprintf(stderr, "object store: %s failed: %s\n", action.c_str(), error.localizedDescription().c_str());
}

namespace {

// Whether the failure says the file itself can never be used: damaged (or no store at all), or
// written by a newer version of the app. Any other failure (a full disk, an I/O error, a read-only
// or locked file, a migration that failed and was rolled back) leaves an intact file that a later
// start can use whole.
bool fileCannotBeUsed(const db::StoreError& error) {
  return error.code() == db::StoreErrorCode::NotAStore || error.code() == db::StoreErrorCode::SchemaVersionTooLow;
}

// The first open of the default store: a file that cannot be used is set aside and a fresh one made.
// Any other failure leaves the file where it is: the store fails for this run, and the next start
// opens the same file again.
std::shared_ptr<db::ObjectStore> openSettingAsideWhatCannotBeUsed(const db::Configuration& configuration) {
  try {
    return db::ObjectStore::open(configuration);
  } catch (const db::StoreError& error) {
    std::fprintf(stderr, "object store: cannot open %s: %s\n", configuration.path.c_str(), error.what());
    if (!fileCannotBeUsed(error) || !setAside(configuration.path)) throw;
  }
  try {
    return db::ObjectStore::open(configuration);
  } catch (const db::StoreError& error) {
    std::fprintf(stderr, "object store: cannot create %s: %s\n", configuration.path.c_str(), error.what());
    throw;
  }
}

}  // namespace

void VQRealmManager::prepareDefaultStore() {
  db::Configuration configuration = db::Configuration::defaultConfiguration();
  configuration.schemaVersion = schemaVersion();
  configuration.migrationBlock = &VQRealmManager::migrate;
  db::Configuration::setDefaultConfiguration(configuration);
  db::ObjectStore::setDefaultStoreOpener([](const db::Configuration& prepared) {
    // Once: a failure is reported by this first open, as at every launch.
    db::ObjectStore::setDefaultStoreOpener(nullptr);
    return openSettingAsideWhatCannotBeUsed(prepared);
  });
}

void VQRealmManager::openDefaultStore() {
  try {
    db::ObjectStore::defaultStore();
  } catch (const db::StoreError&) {
    // Reported by the open; the screens report their own failed reads and writes.
  }
}

void VQRealmManager::openDefaultStoreInBackground() {
  if (db::ObjectStore::isDefaultStoreOpen()) return;
  const db::Configuration configuration = db::Configuration::defaultConfiguration();
  auto opening = std::make_shared<std::promise<std::shared_ptr<db::ObjectStore>>>();
  std::shared_future<std::shared_ptr<db::ObjectStore>> opened = opening->get_future().share();
  db::ObjectStore::setDefaultStoreOpener([opened, path = configuration.path](const db::Configuration& asked) {
    db::ObjectStore::setDefaultStoreOpener(nullptr);
    // The worker's store, once it is done (its failure thrown here as it was met there); a
    // configuration replaced meanwhile is opened as asked.
    if (asked.path != path) return openSettingAsideWhatCannotBeUsed(asked);
    return opened.get();
  });
  base::runInBackground(
      [opening = std::move(opening), configuration]() mutable {
        try {
          opening->set_value(openSettingAsideWhatCannotBeUsed(configuration));
        } catch (...) {
          opening->set_exception(std::current_exception());
        }
        // Let go here: what the store holds is let go on the main thread, by whoever takes it last.
        opening.reset();
      },
      [] { openDefaultStore(); });
}

void VQRealmManager::realmUpdate() {
  prepareDefaultStore();
  openDefaultStore();
}

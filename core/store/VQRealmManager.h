#pragma once
// Start-up set-up of the object store. Each stored class is declared by the module that owns it,
// with the steps that bring records written by older versions of the app up to date, and registered
// here before the launch prepares the store; the default configuration's schema version and
// migration step are assembled from what is registered. The launch prepares the default store and,
// on the turn after the first screen (the launch screen needs none), opens it on a worker thread,
// where the file is made or migrated; the main thread takes the opened store on the turn the worker
// is done, and whatever uses the store before then waits for the worker instead of opening it a
// second time, so no screen sees it unmigrated.
#include <cstdint>
#include <string>
#include <functional>
#include <memory>
#include <vector>

namespace base {
struct Error;
}
namespace db {
class Migration;
class ObjectSchema;
}  // namespace db

// A class of the object store as its module declares it.
struct VQStoredClass {
  // One step of the class's migration: a file written below `schemaVersion` runs it when it is
  // opened. Steps run in ascending version order, and the store's schema version is the highest
  // version of any registered step, so changing a stored class means adding a step one above it.
  struct MigrationStep {
    uint64_t schemaVersion = 0;
    std::function<void(db::Migration& migration)> migrate;
  };

  std::shared_ptr<const db::ObjectSchema> schema;
  std::vector<MigrationStep> migrationSteps;
};

class VQRealmManager {
 public:
  // Adds the class to the store's schema registry and its steps to the migration. Registering a
  // class name again replaces it, so start-up may run more than once.
  static void registerStoredClass(VQStoredClass storedClass);

  // The version the default store is opened at: the highest version of any registered step.
  static uint64_t schemaVersion();

  // Sets the default store's configuration (the schema version and migration assembled from the
  // registered classes) without opening it. Its first open, whenever that is (openDefaultStore or
  // the first defaultStore() of a screen), runs the migration; a file the store cannot use (damaged,
  // or of a newer version) is set aside and a fresh one made, and a failure is reported on standard
  // error. Any other failure (full disk, locked or read-only file, failed migration) leaves the file
  // in place for the next start. Later opens after a failure are plain ones, reported by the screen
  // that asked.
  static void prepareDefaultStore();
  // Opens the prepared default store unless it is open; a failure is reported as above and the app
  // goes on without it.
  static void openDefaultStore();
  // Opens the prepared default store on a worker (the file made or migrated there); the main
  // thread takes it on the turn the worker is done, and a first use before then waits for the
  // worker instead of opening a second connection. Failures are reported as above.
  static void openDefaultStoreInBackground();
  // Both, at once.
  static void realmUpdate();

  // How a screen reports a store write that failed (full disk, damaged or read-only file): logged
  // like the start-up failures; the screen goes on with what it has in memory.
  static void reportStoreFailure(const base::Error& error, const std::string& action);

  // The migration step of the default configuration: every registered step above the file's
  // version, in version order (in registration order within one version).
  static void migrate(db::Migration& migration, uint64_t oldSchemaVersion);
};

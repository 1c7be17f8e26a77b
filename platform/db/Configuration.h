#pragma once
// How a store is opened: its file, the schema version its classes are declared at, the migration
// step that brings older files up to that version, and its classes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/ObjectSchema.h"

namespace db {

class Migration;

// Runs once, inside the transaction that upgrades a file written at oldSchemaVersion. Throwing
// from it abandons the upgrade and leaves the file as it was.
using MigrationBlock = std::function<void(Migration& migration, uint64_t oldSchemaVersion)>;

struct Configuration {
  std::filesystem::path path;  // the database file
  uint64_t schemaVersion = 0;
  MigrationBlock migrationBlock;
  // The classes of the store; empty means every class of SchemaRegistry::shared().
  std::vector<std::shared_ptr<const ObjectSchema>> objectClasses;

  // The device's default database file: Documents/default.sqlite in the sandbox.
  static std::filesystem::path defaultPath();
  // The configuration ObjectStore::defaultStore() opens: the last one set, else the default file at
  // schema version 0 with no migration step.
  static Configuration defaultConfiguration();
  // Replaces it; the default store opened under the previous configuration is closed.
  static void setDefaultConfiguration(Configuration configuration);
};

}  // namespace db

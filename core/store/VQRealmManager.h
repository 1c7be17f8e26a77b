#pragma once
// Start-up set-up of the object store: the default configuration at schema version 2 with the
// migration step for older files, and one opening of the default store so that any migration runs
// on the main thread before the first screen. Record classes register themselves with the store's
// schema registry before this runs.
#include <cstdint>
#include <string>

namespace base {
struct Error;
}
namespace db {
class Migration;
}

class VQRealmManager {
 public:
  static constexpr uint64_t kSchemaVersion = 2;

  static void realmUpdate();

  // How a screen reports a store write that failed (full disk, damaged or read-only file): logged
  // like the start-up failures; the screen goes on with what it has in memory.
  static void reportStoreFailure(const base::Error& error, const std::string& action);

  // The migration step of the default configuration. It reaches the news-row records by their class
  // name: core code does not know the information feature's types.
  static void migrate(db::Migration& migration, uint64_t oldSchemaVersion);
};

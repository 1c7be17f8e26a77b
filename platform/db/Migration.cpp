/*
 * Finds a migration's per-class entries by the new schema's class name; enumeration pairs each old
 * object with the new object at the same index.
 */
#include "platform/db/Migration.h"

namespace db {

Migration::Migration(uint64_t oldSchemaVersion, std::vector<MigratedClass> classes)
    : oldSchemaVersion_(oldSchemaVersion), classes_(std::move(classes)) {}

std::shared_ptr<const ObjectSchema> Migration::oldSchema(std::string_view className) const {
  for (const auto& entry : classes_) {
    if (entry.newSchema->className() == className) return entry.oldSchema;
  }
  return nullptr;
}

std::shared_ptr<const ObjectSchema> Migration::newSchema(std::string_view className) const {
  for (const auto& entry : classes_) {
    if (entry.newSchema->className() == className) return entry.newSchema;
  }
  return nullptr;
}

void Migration::enumerateObjects(std::string_view className, const EnumerateBlock& block) {
  for (auto& entry : classes_) {
    if (entry.newSchema->className() != className) continue;
    // Loops over the count of newObjects and indexes oldObjects with the same i, so both vectors
    // need equal length; an entry with no objects never calls the block.
    for (size_t i = 0; i < entry.newObjects.size(); ++i) block(entry.oldObjects[i], entry.newObjects[i]);
  }
}

}  // namespace db

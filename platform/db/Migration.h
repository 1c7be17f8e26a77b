#pragma once
// What a migration step sees: for each class of the new schema that the file already held, every
// stored object twice, as it was (read-only, with the old schema's properties) and as it will be
// stored (writable, with the new schema's properties). Properties of the same name and type are
// carried over before the step runs; new ones start at their defaults; removed ones are gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Object.h"
#include "platform/db/ObjectSchema.h"

namespace db {

class Migration {
 public:
  using EnumerateBlock = std::function<void(const Object& oldObject, Object& newObject)>;

  // The store builds one class entry per class of the new schema; oldSchema is null for a class the
  // file did not hold.
  struct MigratedClass {
    std::shared_ptr<const ObjectSchema> oldSchema;
    std::shared_ptr<const ObjectSchema> newSchema;
    std::vector<int64_t> rowIDs;
    std::vector<Object> oldObjects;
    std::vector<Object> newObjects;
  };

  Migration(uint64_t oldSchemaVersion, std::vector<MigratedClass> classes);

  uint64_t oldSchemaVersion() const { return oldSchemaVersion_; }
  // The class as declared in the file (null when the file did not hold it) and as declared now
  // (null when the new schema lacks it).
  std::shared_ptr<const ObjectSchema> oldSchema(std::string_view className) const;
  std::shared_ptr<const ObjectSchema> newSchema(std::string_view className) const;

  // Calls the block for every stored object of the class, in storage order. Changes to the new
  // objects accumulate over several enumerations and are written when the step returns. A class
  // the file did not hold, or that the new schema lacks, has nothing to enumerate.
  void enumerateObjects(std::string_view className, const EnumerateBlock& block);

  std::vector<MigratedClass>& classes() { return classes_; }

 private:
  uint64_t oldSchemaVersion_;
  std::vector<MigratedClass> classes_;
};

}  // namespace db

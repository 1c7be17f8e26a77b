/*
 * Keeps one process-wide list of class declarations behind a mutex, so registering and reading can
 * happen from different threads; classes() hands out a copy and find() searches it in order.
 */
#include "platform/db/SchemaRegistry.h"

namespace db {

SchemaRegistry& SchemaRegistry::shared() {
  static SchemaRegistry registry;
  return registry;
}

void SchemaRegistry::registerClass(std::shared_ptr<const ObjectSchema> schema) {
  std::lock_guard lock(mutex_);
  for (auto& existing : classes_) {
    if (existing->className() == schema->className()) {
      // Replacing in place keeps the class at the position of its first registration.
      existing = std::move(schema);
      return;
    }
  }
  classes_.push_back(std::move(schema));
}

std::vector<std::shared_ptr<const ObjectSchema>> SchemaRegistry::classes() const {
  std::lock_guard lock(mutex_);
  return classes_;
}

std::shared_ptr<const ObjectSchema> SchemaRegistry::find(std::string_view className) const {
  std::lock_guard lock(mutex_);
  for (const auto& schema : classes_) {
    if (schema->className() == className) return schema;
  }
  return nullptr;
}

}  // namespace db

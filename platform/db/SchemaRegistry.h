#pragma once
// The classes a store holds when its configuration names none: every class registered here. Each
// class registers itself at start-up (before the default store is opened); registering a class name
// again replaces its declaration.
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/db/ObjectClass.h"
#include "platform/db/ObjectSchema.h"

namespace db {

class SchemaRegistry {
 public:
  static SchemaRegistry& shared();

  void registerClass(std::shared_ptr<const ObjectSchema> schema);
  template <StoredClass T>
  void registerClass() {
    registerClass(T::objectClass().schema());
  }

  // In registration order.
  std::vector<std::shared_ptr<const ObjectSchema>> classes() const;
  std::shared_ptr<const ObjectSchema> find(std::string_view className) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<const ObjectSchema>> classes_;
};

}  // namespace db

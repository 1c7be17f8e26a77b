#pragma once
// One stored object in its generic form: the values of its class's properties, in declaration
// order. Typed classes convert to and from it (ObjectClass.h); migrations and generic code use it
// directly.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/FieldValue.h"
#include "platform/db/ObjectSchema.h"

namespace db {

class Object {
 public:
  // Every property at its default value (ObjectSchema::defaultValue).
  explicit Object(std::shared_ptr<const ObjectSchema> schema);

  const ObjectSchema& schema() const { return *schema_; }
  const std::shared_ptr<const ObjectSchema>& schemaPointer() const { return schema_; }
  const std::string& className() const { return schema_->className(); }

  // Throws StoreError(UnknownProperty) for a name the class does not declare.
  const FieldValue& operator[](std::string_view property) const;
  const FieldValue& value(std::string_view property) const { return (*this)[property]; }
  // Throws StoreError(UnknownProperty), or StoreError(TypeMismatch) when the value does not fit the
  // property (an integer given to a double property is stored as a double).
  void set(std::string_view property, FieldValue value);

  const std::vector<FieldValue>& values() const { return values_; }
  const FieldValue& valueAt(size_t index) const { return values_.at(index); }
  void setValueAt(size_t index, FieldValue value);

  bool operator==(const Object& other) const;

 private:
  std::shared_ptr<const ObjectSchema> schema_;
  std::vector<FieldValue> values_;
};

}  // namespace db

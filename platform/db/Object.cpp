/*
 * Keeps an Object's values in its schema's property order: the constructor fills in defaults,
 * access by name goes through requireIndex, and every write passes setValueAt's type check.
 */
#include "platform/db/Object.h"

#include "platform/db/StoreError.h"

namespace db {

Object::Object(std::shared_ptr<const ObjectSchema> schema) : schema_(std::move(schema)) {
  values_.reserve(schema_->properties().size());
  for (const Property& property : schema_->properties()) values_.push_back(ObjectSchema::defaultValue(property));
}

const FieldValue& Object::operator[](std::string_view property) const {
  return values_[schema_->requireIndex(property)];
}

void Object::set(std::string_view property, FieldValue value) {
  setValueAt(schema_->requireIndex(property), std::move(value));
}

void Object::setValueAt(size_t index, FieldValue value) {
  const Property& property = schema_->properties().at(index);
  if (!value.fits(property.type, property.optional)) {
    throw StoreError(StoreErrorCode::TypeMismatch,
                     "value " + value.description() + " does not fit " + (property.optional ? "optional " : "") +
                         propertyTypeName(property.type) + " property " + className() + "." + property.name);
  }
  // An integer given to a double property is stored as a double, so 3 becomes 3.0 and later
  // compares equal to a stored double 3.0.
  if (property.type == PropertyType::Double && value.isInt()) value = FieldValue(value.doubleValue());
  values_[index] = std::move(value);
}

bool Object::operator==(const Object& other) const {
  // Schemas compare by content, so objects built from distinct but equal schema pointers compare
  // equal.
  return *schema_ == *other.schema_ && values_ == other.values_;
}

}  // namespace db

#pragma once
// The declaration of one class of stored objects: its name, its typed properties in order and an
// optional primary key. Names become table and column names of the database file, so they are
// checked here: letters, digits and '_' only, not starting with a digit (nor with '_' for classes),
// and not "_rowid_", the name the store reaches the engine's row id by. No other text ever reaches the SQL of the store.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/FieldValue.h"

namespace db {

struct Property {
  std::string name;
  PropertyType type = PropertyType::Text;
  bool optional = false;

  bool operator==(const Property&) const = default;
};

class ObjectSchema {
 public:
  // Throws StoreError(InvalidSchema) for a name that is not a plain identifier, a property declared
  // twice (names compare without case, as the engine's do) or a primary key that is not a text or
  // integer property of the class.
  ObjectSchema(std::string className, std::vector<Property> properties,
               std::optional<std::string> primaryKey = std::nullopt);

  const std::string& className() const { return className_; }
  const std::vector<Property>& properties() const { return properties_; }
  const std::optional<std::string>& primaryKey() const { return primaryKey_; }
  // Position of the primary key among the properties, when there is one.
  std::optional<size_t> primaryKeyIndex() const { return primaryKeyIndex_; }

  std::optional<size_t> indexOf(std::string_view property) const;
  const Property* property(std::string_view name) const;
  // As indexOf, but throws StoreError(UnknownProperty) naming the class.
  size_t requireIndex(std::string_view property) const;

  // The value a property takes when nothing was written: null when optional, else false, 0 or "".
  static FieldValue defaultValue(const Property& property);

  bool operator==(const ObjectSchema& other) const;

 private:
  std::string className_;
  std::vector<Property> properties_;
  std::optional<std::string> primaryKey_;
  std::optional<size_t> primaryKeyIndex_;
};

// Whether a text may serve as a class or property name.
bool isValidClassName(std::string_view name);
bool isValidPropertyName(std::string_view name);

}  // namespace db

/*
 * Validates a class declaration as it is built and answers name lookups into it. The constructor
 * throws StoreError(InvalidSchema) for a bad class or property name, an empty property list, names
 * that differ only in case, or a primary key that is not a property or is neither text nor int.
 * indexOf, property and requireIndex then search by exact name; requireIndex throws
 * UnknownProperty when the search fails.
 */
#include "platform/db/ObjectSchema.h"

#include <algorithm>
#include <cctype>

#include "platform/db/StoreError.h"

namespace db {
namespace {

bool isIdentifier(std::string_view name) {
  // Names must have 1 to 128 characters, all ASCII letters, digits or '_', and must not start with
  // a digit: "note_1" passes, while "1note" and "" fail.
  if (name.empty() || name.size() > 128) return false;
  if (std::isdigit(static_cast<unsigned char>(name.front()))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first, so std::equal never reads past the end of b; the letters are
  // folded to the same case with tolower.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// substr(0, 7) takes the whole name when it is shorter, so "sqlite" alone passes while "SQLite_x"
// fails.
bool isValidClassName(std::string_view name) {
  // A leading '_' is kept for the store's own tables; "sqlite_" names belong to the engine.
  return isIdentifier(name) && name.front() != '_' && !equalsIgnoringCase(name.substr(0, 7), "sqlite_");
}

bool isValidPropertyName(std::string_view name) {
  // The store reaches the engine's row id as _rowid_, which a column of that name would hide.
  return isIdentifier(name) && !equalsIgnoringCase(name, "_rowid_");
}

ObjectSchema::ObjectSchema(std::string className, std::vector<Property> properties,
                           std::optional<std::string> primaryKey)
    : className_(std::move(className)), properties_(std::move(properties)), primaryKey_(std::move(primaryKey)) {
  if (!isValidClassName(className_)) {
    throw StoreError(StoreErrorCode::InvalidSchema, "invalid class name \"" + className_ + "\"");
  }
  if (properties_.empty()) {
    throw StoreError(StoreErrorCode::InvalidSchema, "class " + className_ + " declares no property");
  }
  for (size_t i = 0; i < properties_.size(); ++i) {
    const std::string& name = properties_[i].name;
    if (!isValidPropertyName(name)) {
      throw StoreError(StoreErrorCode::InvalidSchema,
                       "invalid property name \"" + name + "\" in class " + className_);
    }
    // Each name is checked only against the earlier ones, ignoring case, so "Title" declared after
    // "title" throws.
    for (size_t j = 0; j < i; ++j) {
      if (equalsIgnoringCase(properties_[j].name, name)) {
        throw StoreError(StoreErrorCode::InvalidSchema,
                         "property " + name + " declared twice in class " + className_);
      }
    }
  }
  if (primaryKey_) {
    primaryKeyIndex_ = indexOf(*primaryKey_);
    if (!primaryKeyIndex_) {
      throw StoreError(StoreErrorCode::InvalidSchema,
                       "primary key " + *primaryKey_ + " is not a property of class " + className_);
    }
    PropertyType type = properties_[*primaryKeyIndex_].type;
    if (type != PropertyType::Text && type != PropertyType::Int) {
      throw StoreError(StoreErrorCode::InvalidSchema,
                       "primary key " + *primaryKey_ + " of class " + className_ + " must be text or int");
    }
  }
}

std::optional<size_t> ObjectSchema::indexOf(std::string_view property) const {
  for (size_t i = 0; i < properties_.size(); ++i) {
    // Lookup is exact and case-sensitive, unlike the duplicate check, so "Title" does not find a
    // property named "title".
    if (properties_[i].name == property) return i;
  }
  return std::nullopt;
}

const Property* ObjectSchema::property(std::string_view name) const {
  auto index = indexOf(name);
  return index ? &properties_[*index] : nullptr;
}

size_t ObjectSchema::requireIndex(std::string_view property) const {
  auto index = indexOf(property);
  if (!index) {
    throw StoreError(StoreErrorCode::UnknownProperty,
                     "class " + className_ + " has no property \"" + std::string(property) + "\"");
  }
  return *index;
}

FieldValue ObjectSchema::defaultValue(const Property& property) {
  // An optional property defaults to null whatever its type; a required one defaults to the empty
  // value of its type.
  if (property.optional) return {};
  switch (property.type) {
    case PropertyType::Text: return std::string();
    case PropertyType::Bool: return false;
    case PropertyType::Int: return int64_t{0};
    case PropertyType::Double: return 0.0;
  }
  return {};
}

bool ObjectSchema::operator==(const ObjectSchema& other) const {
  // The property lists compare element by element, so the same properties in another order make a
  // different schema.
  return className_ == other.className_ && properties_ == other.properties_ && primaryKey_ == other.primaryKey_;
}

}  // namespace db

/*
 * Reads and checks the variant a FieldValue holds: each typed reader answers only for its own kind
 * (the double reader also takes integers), fits decides whether a value may be stored in a
 * property type, and description renders the value for error messages.
 */
#include "platform/db/FieldValue.h"

#include "platform/base/Value.h"

namespace db {

const char* propertyTypeName(PropertyType type) {
  switch (type) {
    case PropertyType::Text: return "text";
    case PropertyType::Bool: return "bool";
    case PropertyType::Int: return "int";
    case PropertyType::Double: return "double";
  }
  return "?";
}

bool FieldValue::boolValue() const {
  const bool* b = std::get_if<bool>(&value_);
  return b && *b;
}

int64_t FieldValue::intValue() const {
  const int64_t* i = std::get_if<int64_t>(&value_);
  return i ? *i : 0;
}

double FieldValue::doubleValue() const {
  if (const double* d = std::get_if<double>(&value_)) return *d;
  if (const int64_t* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
  return 0.0;
}

const std::string& FieldValue::text() const {
  // A function-local static, so the returned reference stays valid after the call for a value that
  // holds no text.
  static const std::string empty;
  const std::string* s = std::get_if<std::string>(&value_);
  return s ? *s : empty;
}

bool FieldValue::fits(PropertyType type, bool optional) const {
  if (isNull()) return optional;
  switch (type) {
    case PropertyType::Text: return isText();
    case PropertyType::Bool: return isBool();
    case PropertyType::Int: return isInt();
    // An integer fits a double property; Object::setValueAt converts it to a double when storing.
    case PropertyType::Double: return isDouble() || isInt();
  }
  return false;
}

std::string FieldValue::description() const {
  if (isNull()) return "null";
  if (isBool()) return boolValue() ? "true" : "false";
  if (isInt()) return std::to_string(intValue());
  if (isDouble()) return base::numberText(doubleValue());
  // Text is dumped as a JSON string with quotes and escapes, so abc reads "abc".
  return base::Value(text()).dump();
}

}  // namespace db

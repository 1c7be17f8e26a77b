#pragma once
// One stored value of an object's property: none (null), a bool, a 64-bit integer, a double or a
// text. Constructors are explicit about kinds so that a text literal never turns into a bool.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace db {

enum class PropertyType { Text, Bool, Int, Double };

const char* propertyTypeName(PropertyType type);

class FieldValue {
 public:
  FieldValue() = default;
  FieldValue(std::nullptr_t) {}
  FieldValue(std::nullopt_t) {}
  FieldValue(bool value) : value_(value) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  FieldValue(I value) : value_(static_cast<int64_t>(value)) {}
  FieldValue(double value) : value_(value) {}
  FieldValue(std::string value) : value_(std::move(value)) {}
  FieldValue(std::string_view value) : value_(std::string(value)) {}
  FieldValue(const char* value) : value_(std::string(value)) {}
  template <class X>
  FieldValue(const std::optional<X>& value) {
    if (value) *this = FieldValue(*value);
  }

  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool isBool() const { return std::holds_alternative<bool>(value_); }
  bool isInt() const { return std::holds_alternative<int64_t>(value_); }
  bool isDouble() const { return std::holds_alternative<double>(value_); }
  bool isText() const { return std::holds_alternative<std::string>(value_); }

  // The value of that kind; another kind (or null) reads as false / 0 / "".
  bool boolValue() const;
  int64_t intValue() const;
  double doubleValue() const;  // integers read as their double too
  const std::string& text() const;

  // Whether the value may be stored in a property of that type (null only when optional).
  bool fits(PropertyType type, bool optional) const;
  // A short description for error messages ("null", "true", "42", "\"text\"").
  std::string description() const;

  bool operator==(const FieldValue&) const = default;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string> value_;
};

}  // namespace db

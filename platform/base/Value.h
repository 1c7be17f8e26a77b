#pragma once
// The JSON value every dictionary and array of the client travels in. Objects keep their keys in
// insertion order, as the server sent them. The full JSON header comes through the precompiled header.
#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace base {

using Value = nlohmann::ordered_json;

// Readers that accept a number, a bool or a numeric text, the way the server's fields are read.
// Anything else reads as 0 / NO / "".
int64_t intValue(const Value& v);
double doubleValue(const Value& v);
float floatValue(const Value& v);
bool boolValue(const Value& v);
// Text as it stands; bools as "1" or "0"; integers as all their digits, unsigned ones past the
// signed range too; a whole number held as a double (past 2^64, or written 1e18) as all the digits
// of its value, never exponent text; other numbers as numberText gives them; anything else "".
std::string stringValue(const Value& v);

// An integer put into a narrower integer type, as where a 32-bit value is read: held at that type's
// ends, never wrapped (4294967296 is no 0, 2^31 no negative number).
template <std::integral I>
constexpr I clampedTo(int64_t value) {
  using Limits = std::numeric_limits<I>;
  if constexpr (std::is_signed_v<I>) {
    if (value < static_cast<int64_t>(Limits::min())) return Limits::min();
    if (value > static_cast<int64_t>(Limits::max())) return Limits::max();
  } else {
    if (value < 0) return 0;
    if (static_cast<uint64_t>(value) > static_cast<uint64_t>(Limits::max())) return Limits::max();
  }
  return static_cast<I>(value);
}

// The same readers on a member of a dictionary; a missing key, or a value that is not a dictionary,
// reads as the empty value.
const Value* member(const Value& dict, std::string_view key);
int64_t intValue(const Value& dict, std::string_view key);
double doubleValue(const Value& dict, std::string_view key);
bool boolValue(const Value& dict, std::string_view key);
std::string stringValue(const Value& dict, std::string_view key);

// JSON text nested at most this deep. Every reader of a value (copy, compare, dump) recurses once per
// level, so deeper text is refused as malformed instead of overflowing the stack later.
inline constexpr int kMaxJsonDepth = 512;

// The value of the JSON text, or a discarded value (is_discarded()) when the text is malformed or
// nested deeper than maxDepth arrays and objects. Never throws.
Value parseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// Text parsing with the platform's lenient rules: leading white space, an optional sign, then as many
// digits as there are ("12abc" is 12, "abc" is 0).
int64_t parseInt(std::string_view text);
double parseDouble(std::string_view text);
// YES for texts starting (after white space, sign and zeros) with 'Y', 'y', 'T', 't' or a digit 1-9.
bool parseBool(std::string_view text);

// Number formatting as the platform's description of a number gives it: integers without a
// fraction, others with up to 17 significant digits and no trailing zeros.
std::string numberText(double value);

}  // namespace base

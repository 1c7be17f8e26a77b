#pragma once
// The JSON value every dictionary and array of the client travels in. Objects keep their keys in
// insertion order, as the server sent them. The full JSON header comes through the precompiled header.
#include <nlohmann/json.hpp>

#include <cstdint>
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
// Text as it stands; numbers and bools as their decimal text; anything else "".
std::string stringValue(const Value& v);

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

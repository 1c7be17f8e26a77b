#include "platform/base/Value.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace base {
namespace {

std::string_view skipSpace(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  return t;
}

}  // namespace

Value parseJson(std::string_view text, int maxDepth) {
  // The nesting is measured on the text first, in one pass: the parser's own callback could stop it
  // too, but the parser then looks through a whole list at the end of each member, which makes a
  // long list of objects take quadratic time.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return Value(Value::value_t::discarded);
    } else if (c == ']' || c == '}') {
      --depth;  // unbalanced text is the parser's to refuse
    }
  }
  return Value::parse(text, nullptr, /*allow_exceptions=*/false);
}

int64_t parseInt(std::string_view text) {
  text = skipSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The magnitude grows digit by digit only while the next step stays within the 64-bit range; a
  // number past it is held at the end its sign points to, never wrapped (a 20-digit text could
  // otherwise wrap round to any small number).
  constexpr uint64_t largest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  const uint64_t limit = negative ? largest + 1 : largest;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (limit - digit) / 10) {
      return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    value = value * 10 + digit;
  }
  return negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
}

double parseDouble(std::string_view text) {
  std::string s(skipSpace(text));
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || !std::isfinite(d)) return std::isfinite(d) ? 0.0 : d;
  return d;
}

bool parseBool(std::string_view text) {
  text = skipSpace(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  while (!text.empty() && text.front() == '0') text.remove_prefix(1);
  if (text.empty()) return false;
  char c = text.front();
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::string numberText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e17) {
    return std::to_string(static_cast<long long>(value));
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", value);
  // Shortest text that reads back the same value.
  for (int precision = 1; precision <= 17; ++precision) {
    char shorter[64];
    std::snprintf(shorter, sizeof shorter, "%.*g", precision, value);
    if (std::strtod(shorter, nullptr) == value) return shorter;
  }
  return buf;
}

int64_t intValue(const Value& v) {
  if (v.is_number_unsigned()) {
    // Past the signed range: held at its end, not wrapped below zero.
    const uint64_t u = v.get<uint64_t>();
    return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                           : static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (!std::isfinite(d)) return 0;
    if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
  }
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_string()) return parseInt(v.get_ref<const std::string&>());
  return 0;
}

double doubleValue(const Value& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (v.is_string()) return parseDouble(v.get_ref<const std::string&>());
  return 0.0;
}

float floatValue(const Value& v) { return static_cast<float>(doubleValue(v)); }

bool boolValue(const Value& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string()) return parseBool(v.get_ref<const std::string&>());
  return false;
}

std::string stringValue(const Value& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
  // Unsigned first: the JSON library counts an unsigned integer as an integer too, and one from 2^63
  // up read as signed would turn negative.
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) >= 1e17) {
      // Every digit of the whole number (at most 309 and a sign): exponent text would be read back
      // as another number ("1.8e+19" as 1) by whatever takes the text as a count or an id.
      char digits[320];
      std::snprintf(digits, sizeof digits, "%.0f", d);
      return digits;
    }
    return numberText(d);
  }
  return "";
}

const Value* member(const Value& dict, std::string_view key) {
  if (!dict.is_object()) return nullptr;
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &*it;
}

int64_t intValue(const Value& dict, std::string_view key) {
  const Value* m = member(dict, key);
  return m ? intValue(*m) : 0;
}
double doubleValue(const Value& dict, std::string_view key) {
  const Value* m = member(dict, key);
  return m ? doubleValue(*m) : 0.0;
}
bool boolValue(const Value& dict, std::string_view key) {
  const Value* m = member(dict, key);
  return m ? boolValue(*m) : false;
}
std::string stringValue(const Value& dict, std::string_view key) {
  const Value* m = member(dict, key);
  return m ? stringValue(*m) : std::string();
}

}  // namespace base

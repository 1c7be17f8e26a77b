/*
 * Encodes and checks URL text byte by byte against the unreserved and reserved character sets.
 * queryString walks a parameter dictionary through appendPairs, which recursively flattens nested
 * objects and arrays into bracketed keys and percent-encodes each key and value. The URL check
 * relies on the same classes as escapeURL, and on hostOfURL, which pulls the host out by plain
 * text slicing.
 */
#include "platform/net/UrlEncoding.h"

#include <cctype>

namespace net {

namespace {

bool isUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isReserved(unsigned char c) {
  static constexpr std::string_view reserved = ":/?#[]@!$&'()*+,;=";
  return reserved.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // It is only reached after isHex, so c is a hex letter: 'F' or 'f' gives 15.
  return (std::tolower(static_cast<unsigned char>(c)) - 'a') + 10;
}

void appendEscaped(std::string& out, unsigned char c) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out.push_back('%');
  // The high nibble is written first, then the low one: 0xE4 gives "%E4" and a space gives "%20".
  out.push_back(digits[c >> 4]);
  out.push_back(digits[c & 0xF]);
}

bool isEscapeAt(std::string_view text, size_t i) {
  // Two characters must follow the '%': "%4" at the end is not an escape, while "%41" is.
  return text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2]);
}

void appendPairs(std::string& out, const std::string& key, const base::Value& value) {
  if (value.is_object()) {
    // The brackets are percent-encoded too: {"a":{"b":1}} gives "a%5Bb%5D=1".
    for (auto it = value.begin(); it != value.end(); ++it) appendPairs(out, key + "[" + it.key() + "]", it.value());
    return;
  }
  if (value.is_array()) {
    // {"t":[1,2]} gives "t%5B%5D=1&t%5B%5D=2".
    for (const auto& element : value) appendPairs(out, key + "[]", element);
    return;
  }
  // An empty object or array adds nothing, not even its key. The separator goes before each pair
  // except the first.
  if (!out.empty()) out.push_back('&');
  out += percentEncode(key);
  if (value.is_null()) return;
  out.push_back('=');
  out += percentEncode(parameterText(value));
}

}  // namespace

std::string percentEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (isUnreserved(c)) out.push_back(static_cast<char>(c));
    else appendEscaped(out, c);
  }
  return out;
}

std::string percentDecode(std::string_view text, bool plusAsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (isEscapeAt(text, i)) {
      // "%2f" decodes to '/'; a malformed "%zz" is copied unchanged.
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(plusAsSpace && text[i] == '+' ? ' ' : text[i]);
    }
  }
  return out;
}

std::string parameterText(const base::Value& value) { return base::stringValue(value); }

std::string queryString(const base::Value& parameters) {
  std::string out;
  // A value that is not a dictionary gives "".
  if (!parameters.is_object()) return out;
  for (auto it = parameters.begin(); it != parameters.end(); ++it) appendPairs(out, it.key(), it.value());
  return out;
}

std::string escapeURL(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A '%' that does not start an escape becomes "%25": "50% off" gives "50%25%20off".
    if (isUnreserved(c) || isReserved(c) || isEscapeAt(text, i)) out.push_back(static_cast<char>(c));
    else appendEscaped(out, c);
  }
  return out;
}

bool isValidHttpURL(std::string_view text) {
  size_t schemeEnd;
  if (text.substr(0, 7) == "http://") schemeEnd = 7;
  else if (text.substr(0, 8) == "https://") schemeEnd = 8;
  else return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      // A lone '%' is refused, so any text that escapeURL would change fails here.
      if (!isEscapeAt(text, i)) return false;
    } else if (!isUnreserved(c) && !isReserved(c)) {
      return false;
    }
  }
  return !hostOfURL(text).empty() && text.size() > schemeEnd;
}

std::string hostOfURL(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  std::string host;
  if (!rest.empty() && rest.front() == '[') {
    // A bracketed IPv6 host keeps its brackets, so its colons are not taken for a port. Without a
    // ']', find returns npos and the host comes out as "".
    host = std::string(rest.substr(0, rest.find(']') + 1));
  } else {
    host = std::string(rest.substr(0, rest.find(':')));
  }
  for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

}  // namespace net

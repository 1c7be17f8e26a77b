#include "platform/services/FileURL.h"

#include <cctype>
#include <string_view>

namespace services {

namespace {

// Returns the value of one hex digit in either case, or -1 so the caller can reject the escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::filesystem::path> filePathFromURL(const std::string& url) {
  std::string text = url;
  constexpr std::string_view kScheme = "file://";
  // Only text that starts with the scheme is unescaped; a plain path such as "/tmp/a%20b" passes
  // through with its "%" kept as it is.
  if (text.rfind(kScheme, 0) == 0) {
    text = text.substr(kScheme.size());
    std::string unescaped;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '%') {
        // An escape needs two more characters: "%4" at the end, or a lone "%", makes the whole URL
        // none.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For example "%2F" gives hi 2 and lo 15, which is byte 47 ('/').
        unescaped.push_back(char(hi * 16 + lo));
        i += 2;
      } else {
        unescaped.push_back(text[i]);
      }
    }
    text = unescaped;
  }
  if (text.empty() || text.front() != '/') return std::nullopt;
  return std::filesystem::path(text);
}

std::string fileURL(const std::filesystem::path& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : path.string()) {
    // Bytes that std::isalnum accepts, and "/-._~", stay as they are; every other byte becomes "%"
    // and two upper-case hex digits, so a space gives "%20".
    if (std::isalnum(c) || std::string_view("/-._~").find(char(c)) != std::string_view::npos) {
      out.push_back(char(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace services

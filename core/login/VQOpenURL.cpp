/*
 * Checks that an address has a scheme and only characters a URL can carry before handing it to the
 * application's URL opener.
 */
#include "core/login/VQOpenURL.h"

#include <cctype>

#include "platform/ui/Application.h"

namespace VQOpenURL {

// The scheme is a letter followed by letters, digits, '+', '-' or '.' up to the first colon;
// "1http:x" and ":x" fail here.
bool isOpenableAddress(const std::string& address) {
  const auto colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(address[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (unsigned char c : address) {
    if (c <= 0x20 || c >= 0x7f) return false;
    switch (c) {
      case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}':
        return false;
      default:
        break;
    }
  }
  return true;
}

bool openIfValid(const std::string& address) {
  if (!isOpenableAddress(address)) return false;
  ui::Application::shared().openURL(address);
  return true;
}

}  // namespace VQOpenURL

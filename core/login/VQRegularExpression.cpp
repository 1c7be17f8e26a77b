#include "core/login/VQRegularExpression.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cctype>
#include <memory>

VQRegularExpression& VQRegularExpression::singleton() {
  static VQRegularExpression* instance = new VQRegularExpression;  // lives for the process
  return *instance;
}

bool VQRegularExpression::matches(const std::string& pattern, const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, status));
  if (U_FAILURE(status) || !compiled) return false;
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
  std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
  if (U_FAILURE(status) || !matcher) return false;
  const bool whole = matcher->matches(status);
  return U_SUCCESS(status) && whole;
}

bool VQRegularExpression::validateEmail(const std::string& text) {
  return matches(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})", text);
}

bool VQRegularExpression::validateMobile(const std::string& text) {
  return matches(R"(^((13[0-9])|(15[^4,\D])|(18[0,0-9]))\d{8}$)", text);
}

bool VQRegularExpression::validateCarNo(const std::string& text) {
  return matches("^[\u4e00-\u9fa5]{1}[a-zA-Z]{1}[a-zA-Z_0-9]{4}[a-zA-Z_0-9_\u4e00-\u9fa5]$", text);
}

bool VQRegularExpression::validateCarType(const std::string& text) {
  return matches("^[\u4e00-\u9fff]+$", text);
}

bool VQRegularExpression::validateUserName(const std::string& text) {
  return matches("^[A-Za-z0-9]{6,20}+$", text);
}

bool VQRegularExpression::validatePassword(const std::string& text) {
  return matches("^[a-zA-Z0-9]{6,20}+$", text);
}

bool VQRegularExpression::validateMixPassword(const std::string& text) {
  return matches(R"((?!\d+$)(?![A-Za-z]+$)[a-zA-Z0-9]{6,18})", text);
}

bool VQRegularExpression::validateNickname(const std::string& text) {
  return matches("^[\u4e00-\u9fa5]{4,8}$", text);
}

bool VQRegularExpression::validateIdentityCard(const std::string& text) {
  if (text.empty()) return false;
  return matches(R"(^(\d{14}|\d{17})(\d|[xX])$)", text);
}

bool VQRegularExpression::isPureInt(const std::string& text) {
  // The scanner's rules: white space is skipped before and after, then a sign and at least one digit.
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t digitsStart = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == digitsStart) return false;
  while (i < text.size() && isSpace(text[i])) ++i;
  return i == text.size();
}

bool VQRegularExpression::isValidZipcode(const std::optional<std::string>& text) {
  if (!text || text->size() != 6) return false;
  for (char c : *text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

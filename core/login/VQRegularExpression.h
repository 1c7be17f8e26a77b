#pragma once
// The validation patterns the account screens share. Each pattern test matches the whole text (a
// partial match is a refusal); patterns are ICU regular expressions over the text's characters, so
// ranges of Chinese characters work as written.
#include <optional>
#include <string>

class VQRegularExpression {
 public:
  // Kept for callers that reach the helper through an instance; no method needs it.
  static VQRegularExpression& singleton();

  static bool validateEmail(const std::string& text);
  static bool validateMobile(const std::string& text);
  static bool validateCarNo(const std::string& text);
  static bool validateCarType(const std::string& text);
  static bool validateUserName(const std::string& text);
  static bool validatePassword(const std::string& text);
  // 6 to 18 ASCII letters and digits, not all digits and not all letters: the new password rule.
  static bool validateMixPassword(const std::string& text);
  static bool validateNickname(const std::string& text);
  // The empty text is refused before the pattern is asked.
  static bool validateIdentityCard(const std::string& text);
  // One integer (optional sign, surrounding white space allowed) and nothing else.
  static bool isPureInt(const std::string& text);
  // Exactly six ASCII digits; no text at all is refused.
  static bool isValidZipcode(const std::optional<std::string>& text);

  // Whether the whole text matches the pattern; a pattern that does not compile matches nothing.
  static bool matches(const std::string& pattern, const std::string& text);

 private:
  VQRegularExpression() = default;
};

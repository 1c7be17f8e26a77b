// The shared validation patterns: whole-text matches only, and the password rule of the reset.
#include "core/login/VQRegularExpression.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Case pairs an input text with whether the validator should accept it; the loop streams the text
// into the failure message, since the cases carry no names.
struct Case {
  const char* text;
  bool accepted;
};

// The cases pin both length edges (6 and 18 pass, 4 and 19 fail), require at least one letter and
// one digit, and show that any other character, such as a space, an underscore or a CJK character,
// rejects the whole text.
TEST(VQRegularExpressionTest, MixPasswordNeedsSixToEighteenLettersAndDigitsOfBothKinds) {
  const Case cases[] = {
      {"abc123", true},
      {"a1b2c3d4e5f6g7h8i9", true},   // 18
      {"a1b2c3d4e5f6g7h8i9j", false}, // 19
      {"abcdef", false},              // letters only
      {"123456", false},              // digits only
      {"ab12", false},                // too short
      {"", false},
      {"abc 123", false},             // a space is no letter or digit
      {"abc_123", false},
      {"密码abc123", false},
  };
  for (const auto& c : cases) EXPECT_EQ(VQRegularExpression::validateMixPassword(c.text), c.accepted) << c.text;
}

TEST(VQRegularExpressionTest, PatternsMatchTheWholeTextOnly) {
  // Both the 139 and 150 prefixes pass while 154 below fails, so the accepted prefixes are a set
  // of specific values rather than any number starting with 15.
  EXPECT_TRUE(VQRegularExpression::validateMobile("13912345678"));
  EXPECT_TRUE(VQRegularExpression::validateMobile("15012345678"));
  EXPECT_FALSE(VQRegularExpression::validateMobile("15412345678"));   // 154 is not a prefix
  // An extra trailing digit, a leading letter or text after a valid address must each fail, which
  // shows every pattern is anchored at both ends instead of searching inside the text.
  EXPECT_FALSE(VQRegularExpression::validateMobile("139123456789"));  // a digit too many
  EXPECT_FALSE(VQRegularExpression::validateMobile("x13912345678"));
  EXPECT_TRUE(VQRegularExpression::validateEmail("someone@example.com"));
  EXPECT_FALSE(VQRegularExpression::validateEmail("someone@example.com and more"));
  EXPECT_TRUE(VQRegularExpression::validateUserName("user01"));
  EXPECT_FALSE(VQRegularExpression::validateUserName("user"));
}

// Each CJK character counts as one unit: four such characters pass the nickname rule and two do
// not, and a plate must open with one such character, so a Latin letter there fails.
TEST(VQRegularExpressionTest, ChineseRangesWorkOnCharactersNotBytes) {
  EXPECT_TRUE(VQRegularExpression::validateNickname("张三李四"));
  EXPECT_FALSE(VQRegularExpression::validateNickname("张三"));
  EXPECT_TRUE(VQRegularExpression::validateCarNo("京A12345"));
  EXPECT_FALSE(VQRegularExpression::validateCarNo("AA12345"));
  EXPECT_TRUE(VQRegularExpression::validateCarType("轿车"));
}

TEST(VQRegularExpressionTest, IdentityCardIntegerAndZipcode) {
  // Eighteen characters ending in X and fifteen digits both pass; thirteen digits and the empty
  // text fail.
  EXPECT_FALSE(VQRegularExpression::validateIdentityCard(""));
  EXPECT_TRUE(VQRegularExpression::validateIdentityCard("11010519491231002X"));
  EXPECT_TRUE(VQRegularExpression::validateIdentityCard("110105491231002"));
  EXPECT_FALSE(VQRegularExpression::validateIdentityCard("1101054912310"));

  EXPECT_TRUE(VQRegularExpression::isPureInt("42"));
  // Surrounding spaces and a sign are accepted, while a decimal point, the empty text and a sign
  // with no digits are rejected.
  EXPECT_TRUE(VQRegularExpression::isPureInt(" -7 "));
  EXPECT_FALSE(VQRegularExpression::isPureInt("4.2"));
  EXPECT_FALSE(VQRegularExpression::isPureInt(""));
  EXPECT_FALSE(VQRegularExpression::isPureInt("-"));

  EXPECT_TRUE(VQRegularExpression::isValidZipcode(std::string("100080")));
  EXPECT_FALSE(VQRegularExpression::isValidZipcode(std::string("10008")));
  EXPECT_FALSE(VQRegularExpression::isValidZipcode(std::string("10008a")));
  // isValidZipcode takes an optional; no value at all is rejected just like five digits or a
  // letter.
  EXPECT_FALSE(VQRegularExpression::isValidZipcode(std::nullopt));
}

}  // namespace

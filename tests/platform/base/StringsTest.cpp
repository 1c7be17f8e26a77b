/*
 * Pins down the base string helpers. Lengths, conversions and ranges count UTF-16 code units, and
 * trimming strips Unicode spaces and line breaks only at the ends. split keeps empty pieces.
 * format accepts printf-style and %@ conversions and positional arguments, and copes with
 * mismatched or missing arguments.
 */
#include <gtest/gtest.h>

#include "platform/base/Strings.h"

using base::Range;

TEST(Strings, Utf16LengthsCountSurrogatePairsAsTwo) {
  struct Case {
    const char* text;
    size_t units;
  };
  // Emoji outside the Basic Multilingual Plane take a surrogate pair, so 😀 is 2 units while each
  // Chinese character is 1. The family sequence is three 2-unit emoji plus two 1-unit joiners,
  // giving 8.
  const Case cases[] = {
      {"", 0},         {"abc", 3},         {"中文", 2},          {"😀", 2},
      {"a😀中", 4},    {"👨‍👩‍👧", 8},  // man ZWJ woman ZWJ girl
      {"\xff", 1},     {"\xe4\xb8", 1},    // malformed bytes count as one replacement each
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(base::utf16Length(c.text), c.units);
    EXPECT_EQ(base::toUtf16(c.text).size(), c.units);
  }
  EXPECT_EQ(base::toUtf8(base::toUtf16("a😀中")), "a😀中");
}

TEST(Strings, RangesAreInUtf16UnitsAndClamped) {
  // In units, 我 is 0, 😀 covers 1–2, a is 3 and b is 4, for 5 in all. So {1, 2} is exactly the
  // emoji, and {3, 100} is clamped to the 2 units left.
  const std::string text = "我😀ab";
  EXPECT_EQ(base::utf16Substring(text, {1, 2}), "😀");
  EXPECT_EQ(base::utf16Substring(text, {3, 100}), "ab");
  EXPECT_EQ(base::utf16Substring(text, {10, 1}), "");
  EXPECT_EQ(base::replacingUtf16Range(text, {1, 2}, "[哈哈]"), "我[哈哈]ab");
  // A replacement starting at or past the end appends, even when its length reaches beyond the
  // text.
  EXPECT_EQ(base::replacingUtf16Range(text, {5, 0}, "!"), "我😀ab!");
  EXPECT_EQ(base::replacingUtf16Range(text, {50, 3}, "!"), "我😀ab!");
  EXPECT_EQ(base::utf16RangeOf(text, "ab"), (Range{3, 2}));
  // The third argument is the unit to search from, so the match at 0 is skipped and the one at 2
  // is found.
  EXPECT_EQ(base::utf16RangeOf("abab", "ab", 1), (Range{2, 2}));
  EXPECT_FALSE(base::utf16RangeOf(text, "x").found());
  EXPECT_FALSE(base::utf16RangeOf(text, "").found());
}

TEST(Strings, TrimmingRemovesUnicodeSpacesAndLineBreaksAtBothEndsOnly) {
  struct Case {
    const char* text;
    const char* trimmed;
  };
  const Case cases[] = {
      {"  hello \n", "hello"},
      {"\t\r\n", ""},
      {"\u3000\u00a0全角 空格\u3000", "全角 空格"},  // ideographic space and no-break space
      {"\u2028line\u2029", "line"},                   // line and paragraph separators
      {"\u0085x\u2003", "x"},                        // next line, em space
      {"\u200bzero width\u200b", "\u200bzero width\u200b"},  // not white space
      {"a \n b", "a \n b"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(base::trimming(c.text), c.trimmed);
  }
  // Trimming stops at the first character outside the set. With only Newline, the outer spaces
  // block it and nothing is removed.
  EXPECT_EQ(base::trimming(" \nx\n ", base::CharacterSet::Whitespace), "\nx\n");
  EXPECT_EQ(base::trimming(" \nx\n ", base::CharacterSet::Newline), " \nx\n ");
}

TEST(Strings, ReplaceSplitJoin) {
  EXPECT_EQ(base::replacingAll("a-b-c", "-", "--"), "a--b--c");
  // An empty pattern replaces nothing, and splitting an empty string yields one empty piece rather
  // than none.
  EXPECT_EQ(base::replacingAll("aaa", "", "x"), "aaa");
  EXPECT_EQ(base::split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(base::split("", ","), (std::vector<std::string>{""}));
  EXPECT_EQ(base::join({"a", "b", "c"}, ", "), "a, b, c");
}

TEST(Strings, FormatSupportsThePlatformConversions) {
  EXPECT_EQ(base::format("%@\n(C%zd)", std::string("标题"), size_t{3}), "标题\n(C3)");
  EXPECT_EQ(base::format("%d/%ld/%lld/%i", 1, 2L, -3LL, 4), "1/2/-3/4");
  EXPECT_EQ(base::format("emo_%03d", 7), "emo_007");
  EXPECT_EQ(base::format("%02ld:%02ld", 5L, 30L), "05:30");
  // 1.005 is held slightly below itself in binary, so %.2f gives 1.00. 2.25 is an exact half and
  // rounds to even, giving 2.2.
  EXPECT_EQ(base::format("%.2f|%f|%.1f", 1.005, 0.5, 2.25), "1.00|0.500000|2.2");
  EXPECT_EQ(base::format("%u %x %lu", 10u, 255, 7UL), "10 ff 7");
  EXPECT_EQ(base::format("100%%"), "100%");
  EXPECT_EQ(base::format("%s-%@", "c", 12), "c-12");
  EXPECT_EQ(base::format("%@", 2.5), "2.5");
  EXPECT_EQ(base::format("%2$@ %1$@", "a", "b"), "b a");
  EXPECT_EQ(base::format("%g", 0.25), "0.25");
}

TEST(Strings, FormatRoundsHalvesToEvenAndToleratesMismatchedArguments) {
  struct Case {
    double value;
    const char* text;
  };
  // "%.f" of exact halves rounds to the even neighbour, as minute counts in relative times expect.
  const Case cases[] = {{0.5, "0"}, {1.5, "2"}, {2.5, "2"}, {3.5, "4"}, {2.5000001, "3"}, {-1.5, "-2"}};
  for (const auto& c : cases) EXPECT_EQ(base::format("%.f", c.value), c.text) << c.value;

  EXPECT_EQ(base::format("%d", 3.9), "3");           // a double read as an integer truncates
  EXPECT_EQ(base::format("%d", std::string("42")), "42");
  EXPECT_EQ(base::format("%d and %d", 1), "1 and ");  // a missing argument prints nothing
  // A negative argument under %u or %lu is read as unsigned of that width, so -1 prints as 2^32 −
  // 1 and 2^64 − 1.
  EXPECT_EQ(base::format("%u", -1), "4294967295");
  EXPECT_EQ(base::format("%lu", -1L), "18446744073709551615");
  // A trailing lone % and an unknown conversion such as %k are copied to the output unchanged.
  EXPECT_EQ(base::format("50%"), "50%");
  EXPECT_EQ(base::format("%k!", 1), "%k!");
}

#include <gtest/gtest.h>

#include <limits>

#include "platform/base/Error.h"
#include "platform/base/ModelMapping.h"
#include "platform/base/Value.h"

using base::Value;

TEST(Value, ReadersAcceptNumbersBoolsAndNumericText) {
  struct Case {
    Value v;
    int64_t i;
    bool b;
    std::string s;
  };
  const Case cases[] = {
      {Value(200), 200, true, "200"},       {Value("200"), 200, true, "200"},
      {Value(" -12abc"), -12, true, " -12abc"}, {Value("abc"), 0, false, "abc"},
      {Value(true), 1, true, "1"},          {Value(2.5), 2, true, "2.5"},
      {Value(nullptr), 0, false, ""},       {Value::array(), 0, false, ""},
      {Value("YES"), 0, true, "YES"},       {Value("0"), 0, false, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v.dump());
    EXPECT_EQ(base::intValue(c.v), c.i);
    EXPECT_EQ(base::boolValue(c.v), c.b);
    EXPECT_EQ(base::stringValue(c.v), c.s);
  }
}

// A number past the 64-bit range reads as out of range: held at the end its sign points to, never
// wrapped round (2^64 + 200 is no 200, 2^64 + 1 no 1); leading zeros are no overflow.
TEST(Value, IntegersPastThe64BitRangeAreHeldAtTheirEnd) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    Value v;
    int64_t i;
  };
  const Case cases[] = {
      {Value("18446744073709551816"), kMax},
      {Value("18446744073709551617"), kMax},
      {Value("-18446744073709551816"), kMin},
      {Value("184467440737095518160abc"), kMax},
      {Value("99999999999999999999999999"), kMax},
      {Value("9223372036854775807"), kMax},
      {Value("9223372036854775808"), kMax},
      {Value("-9223372036854775808"), kMin},
      {Value("-9223372036854775809"), kMin},
      {Value("9223372036854775806"), kMax - 1},
      {Value(" +0000000000000000000000200"), 200},
      {Value(std::numeric_limits<uint64_t>::max()), kMax},
      {Value(static_cast<uint64_t>(kMax) + 1), kMax},
      {Value::parse("18446744073709551816"), kMax},
      {Value::parse("-18446744073709551816"), kMin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v.dump());
    EXPECT_EQ(base::intValue(c.v), c.i);
    if (c.v.is_string()) {
      EXPECT_EQ(base::parseInt(c.v.get<std::string>()), c.i);
    }
  }
}

// A number the server sends keeps its value on the way to a screen: as text every digit of it (an
// unsigned one from 2^63 up too, a whole number held as a double never as exponent text), as a 64-bit
// integer held at that range's ends, and narrowed to 32 bits held at those ends, never wrapped. The
// same digits sent as text read as the text does.
TEST(Value, ServerNumbersKeepTheirValueAsTextAndAreHeldWhenNarrowed) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* json;  // the number as the reply writes it
    std::string text;  // stringValue of the number
    int64_t number;    // intValue of the number
    int64_t asText;    // intValue of the same characters sent as a JSON text
    int32_t narrowed;  // the number held to 32 bits
  };
  const Case cases[] = {
      {"9223372036854775808", "9223372036854775808", kMax, kMax, kMax32},    // 2^63
      {"18446744073709551615", "18446744073709551615", kMax, kMax, kMax32},  // 2^64 - 1
      {"18446744073709551617", "18446744073709551616", kMax, kMax, kMax32},  // 2^64 + 1, a double
      {"1e18", "1000000000000000000", 1000000000000000000, 1, kMax32},
      {"1e20", "100000000000000000000", kMax, 1, kMax32},
      {"-9223372036854775809", "-9223372036854775808", kMin, kMin, kMin32},  // -2^63 - 1, a double
      {"4294967296", "4294967296", 4294967296, 4294967296, kMax32},            // 2^32
      {"2147483648", "2147483648", 2147483648, 2147483648, kMax32},            // 2^31
      {"-2147483649", "-2147483649", -2147483649, -2147483649, kMin32},
      {"2147483647", "2147483647", kMax32, kMax32, kMax32},
      {"1e22", "10000000000000000000000", kMax, 1, kMax32},
      {"-1e19", "-10000000000000000000", kMin, -1, kMin32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const Value number = base::parseJson(c.json);
    ASSERT_TRUE(number.is_number());
    EXPECT_EQ(base::stringValue(number), c.text);
    EXPECT_EQ(base::intValue(number), c.number);
    EXPECT_EQ(base::clampedTo<int32_t>(base::intValue(number)), c.narrowed);
    const Value text(c.json);
    EXPECT_EQ(base::stringValue(text), c.json);
    EXPECT_EQ(base::intValue(text), c.asText);
  }
  // Models read the same way: a text member takes the digits, a 32-bit member is held.
  struct Row {
    std::string id;
    int32_t limit = 0;
    uint32_t size = 7;
    static const base::KeyTable<Row>& keyTable() {
      static const base::KeyTable<Row> table{{"id", &Row::id}, {"limit", &Row::limit}, {"size", &Row::size}};
      return table;
    }
  };
  Row row;
  Row::keyTable().map(row, base::parseJson(R"({"id": 9223372036854775808, "limit": 4294967296, "size": -1})"));
  EXPECT_EQ(row.id, "9223372036854775808");
  EXPECT_EQ(row.limit, kMax32);
  EXPECT_EQ(row.size, 0u);
  EXPECT_EQ(base::clampedTo<uint64_t>(kMax), static_cast<uint64_t>(kMax));
}

TEST(Value, ObjectsKeepInsertionOrderAndMembersReadSafely) {
  Value v = Value::object();
  v["z"] = 1;
  v["a"] = "2";
  EXPECT_EQ(v.dump(), R"({"z":1,"a":"2"})");
  EXPECT_EQ(base::intValue(v, "a"), 2);
  EXPECT_EQ(base::intValue(v, "missing"), 0);
  EXPECT_EQ(base::stringValue(Value::array(), "a"), "");
}

TEST(Error, LocalizedDescriptionFallsBackToDomainAndCode) {
  base::Error e("NSURLErrorDomain", -1001);
  EXPECT_EQ(e.localizedDescription(), "The operation couldn\u2019t be completed. (NSURLErrorDomain error -1001.)");
  base::Error d("x", 1, "Timed out");
  EXPECT_EQ(d.localizedDescription(), "Timed out");
  EXPECT_EQ(d.info("msg"), "");
}

TEST(Value, ParsedTextNestedBeyondTheLimitIsMalformed) {
  const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  struct Case {
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {nested(base::kMaxJsonDepth), true},
      {nested(base::kMaxJsonDepth + 1), false},
      {"{\"a\":" + nested(base::kMaxJsonDepth - 1) + "}", true},
      {"{\"a\":" + nested(base::kMaxJsonDepth) + "}", false},
      {nested(100000), false},
      // Brackets inside texts, escaped quotes among them, are no nesting.
      {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true},
      {"{\"code\":200,\"data\":[", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(!base::parseJson(c.text).is_discarded(), c.accepted);
  }
  EXPECT_EQ(base::parseJson("{\"a\":[1,{\"b\":\"]\"}]}"), base::Value::parse("{\"a\":[1,{\"b\":\"]\"}]}"));
}

#include <gtest/gtest.h>

#include "platform/base/Error.h"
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

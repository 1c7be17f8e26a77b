#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "features/shared/VQCountText.h"

namespace {

// A count the server sent moves by the step however many digits it has: one more than a count past
// the 64-bit range is never a number below it.
TEST(VQCountText, ACountMovesByTheStepWhateverItsSize) {
  struct Case {
    std::optional<std::string> text;
    int64_t step;
    std::string moved;
  };
  const Case cases[] = {
      {"9223372036854775807", 1, "9223372036854775808"},
      {"9223372036854775808", 1, "9223372036854775809"},
      {"18446744073709551615", 1, "18446744073709551616"},
      {"18446744073709551616", -1, "18446744073709551615"},
      {"100000000000000000000", -1, "99999999999999999999"},
      {"99999999999999999999", 1, "100000000000000000000"},
      {"-9223372036854775808", -1, "-9223372036854775809"},
      {"-18446744073709551616", 1, "-18446744073709551615"},
      {"-1", 1, "0"},
      {"-5", 1, "-4"},
      {"0", -1, "0"},
      {"1", -1, "0"},
      {"1", -2, "0"},
      {" +0012abc", 1, "13"},
      {"abc", 1, "1"},
      {"", -1, "0"},
      {std::nullopt, 1, "1"},
      {"-0", 1, "1"},
      {"5", std::numeric_limits<int64_t>::min(), "0"},
      {"-5", std::numeric_limits<int64_t>::min(), "-9223372036854775813"},
      {std::string(100000, '9'), 1, "1" + std::string(100000, '0')},
      {"1" + std::string(100000, '0'), -1, std::string(100000, '9')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("(none)").substr(0, 40) + " by " + std::to_string(c.step));
    EXPECT_EQ(VQCountText::stepped(c.text, c.step), c.moved);
  }
}

}  // namespace

#pragma once
// Counts as the server may send them, as text or as a JSON number, past the 64-bit range too, with
// the text that one more of each shows: every digit kept, never wrapped or below the count shown.
//
//   for (const auto& c : counts_one_more::all()) {
//     reply["solution_num"] = c.sent;
//     ...
//     EXPECT_EQ(post.solution_num, c.oneMore);
//   }
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace counts_one_more {

struct Count {
  base::Value sent;
  std::string oneMore;
};

inline std::vector<Count> all() {
  return {
      {"2", "3"},
      {"9223372036854775807", "9223372036854775808"},
      {"18446744073709551617", "18446744073709551618"},
      {base::parseJson("9223372036854775808"), "9223372036854775809"},    // 2^63, an unsigned number
      {base::parseJson("18446744073709551617"), "18446744073709551617"},  // held as the double 2^64
      {base::parseJson("1e20"), "100000000000000000001"},
  };
}

}  // namespace counts_one_more

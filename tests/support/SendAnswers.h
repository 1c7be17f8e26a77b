#pragma once
// The answers a send or a toggle (a comment, a like, a collect) can get, as one table, with what the
// user then sees. A "code" that reads wholly as the integer 200 is taken (200, 200.0, " 200",
// "+200"); any other reply object is refused and the error overlay says its "msg", or shows its mark
// alone without one: a code that reads as 200 only by dropping a fraction or trailing characters, a
// code past the 64-bit range (2^64 + 200), no code at all. A body that is no object (a list, an
// empty body) says it cannot be read.
//
//   for (const auto& a : send_answers::all({{"id", "n1"}})) {
//     server.reply(api("News/CommentNews"), a.reply);
//     ...
//     EXPECT_EQ(error_overlay::drawn(), a.shown);
//   }
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/testing/TestServer.h"
#include "tests/support/ErrorOverlay.h"

namespace send_answers {

inline constexpr const char* kUnreadable = "获取的数据不太正确\n(C3840)";

struct Answer {
  std::string name;
  testing_support::Reply reply;
  bool taken;
  std::string shown;  // what the error overlay draws (error_overlay::drawn())
};

// Every answer; `extra` holds the fields a taken answer carries besides its code (a comment's "id"),
// put in every reply object but the empty one.
inline std::vector<Answer> all(const base::Value& extra = base::Value::object()) {
  using testing_support::Reply;
  auto with = [&](base::Value reply) {
    for (const auto& [key, value] : extra.items()) reply[key] = value;
    return reply;
  };
  auto json = [&](const char* text) { return with(base::Value::parse(text)); };
  return {
      {"code 200", Reply::json(json(R"({"code": 200})")), true, error_overlay::kNoError},
      {"code 200.0", Reply::json(json(R"({"code": 200.0})")), true, error_overlay::kNoError},
      {"code \" 200\"", Reply::json(json(R"({"code": " 200"})")), true, error_overlay::kNoError},
      {"code \"+200\"", Reply::json(json(R"({"code": "+200"})")), true, error_overlay::kNoError},
      {"code 200.5", Reply::json(json(R"({"code": 200.5, "msg": "不是整数"})")), false, "不是整数"},
      {"code \"200abc\"", Reply::json(json(R"({"code": "200abc", "msg": "多出字符"})")), false, "多出字符"},
      {"code 2^64 + 200 as text", Reply::json(json(R"({"code": "18446744073709551816", "msg": "超出范围"})")), false,
       "超出范围"},
      {"code 2^64 + 200 as a number", Reply::json(json(R"({"code": 18446744073709551816, "msg": "超出范围"})")), false,
       "超出范围"},
      {"code 500", Reply::json(json(R"({"code": 500, "msg": "暂不可用"})")), false, "暂不可用"},
      {"no code", Reply::json(json(R"({"msg": "内容含敏感词"})")), false, "内容含敏感词"},
      {"an empty object", Reply::json(base::Value::object()), false, error_overlay::kMarkAlone},
      {"a list", Reply::json(base::Value::array({json(R"({"code": 200})")})), false, kUnreadable},
      {"an empty body", Reply::text("", "application/json"), false, kUnreadable},
  };
}

}  // namespace send_answers

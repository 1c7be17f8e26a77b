#pragma once
// What the reply to a send (a comment, a like) says when the server did not take it: nothing for a
// "code" of 200 (a number, or a text of digits alone); the server's "msg" for another code; the
// unreadable-reply text for a reply without a readable code (an empty body, a list) or a refusal
// without a "msg". Every such reply is shown: a send never fails without a word.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "core/net/VQErrorInfo.h"
#include "platform/base/Value.h"

namespace VQSendRefusal {

inline constexpr const char* kUnreadableText = "获取的数据不太正确";
inline constexpr int64_t kUnreadableCode = 3840;

inline std::optional<std::string> of(const base::Value& reply) {
  const base::Value* code = base::member(reply, "code");
  const auto digits = [](const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const bool readable = code && (code->is_number_integer() || code->is_number_unsigned() ||
                                 (code->is_string() && digits(code->get_ref<const std::string&>())));
  if (readable && base::intValue(*code) == 200) return std::nullopt;
  const std::string message = readable ? base::stringValue(reply, "msg") : std::string();
  return message.empty() ? VQErrorInfo::errorInfo(kUnreadableText, kUnreadableCode) : message;
}

}  // namespace VQSendRefusal

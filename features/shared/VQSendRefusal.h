#pragma once
// What the reply to a send (a comment, a like) says when the server did not take it: nothing for a
// "code" of 200; the server's "msg" for another code, an empty text when it sent none (the error
// overlay then shows its mark alone). A code reads as a number of integer value (200 or 200.0) or a
// text of digits alone. A reply without a readable code (an empty body, a list, which arrive as an
// empty dictionary) says so in the unreadable-reply text. Every such reply is shown: a send never
// fails without a sign.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/net/VQErrorInfo.h"
#include "platform/base/Value.h"

namespace VQSendRefusal {

inline constexpr const char* kUnreadableText = "获取的数据不太正确";
inline constexpr int64_t kUnreadableCode = 3840;

// The code as an integer, when it reads as one.
inline std::optional<int64_t> codeOf(const base::Value& reply) {
  const base::Value* code = base::member(reply, "code");
  if (!code) return std::nullopt;
  if (code->is_number_integer() || code->is_number_unsigned()) return base::intValue(*code);
  if (code->is_number_float()) {
    const double value = code->get<double>();
    // A whole number within the 64-bit range: 200.0 reads as 200.
    if (!std::isfinite(value) || value != std::trunc(value) || std::fabs(value) >= 9.2e18) return std::nullopt;
    return static_cast<int64_t>(value);
  }
  if (code->is_string()) {
    const std::string& text = code->get_ref<const std::string&>();
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    return base::intValue(*code);
  }
  return std::nullopt;
}

inline std::optional<std::string> of(const base::Value& reply) {
  const std::optional<int64_t> code = codeOf(reply);
  if (!code) return VQErrorInfo::errorInfo(kUnreadableText, kUnreadableCode);
  if (*code == 200) return std::nullopt;
  return base::stringValue(reply, "msg");
}

}  // namespace VQSendRefusal

#pragma once
// How every send and toggle (a comment, a like, a collect, a follow, a deletion) reads its reply,
// one reading for all: a "code" of 200 is a success; any other reply object is a refusal that says
// the server's "msg", an empty text when it sent none (the error overlay then shows its mark
// alone), also one without a "code" at all. Only a reply whose body was no object (a list, an
// empty body) cannot be read at all and says so in the unreadable-reply text. Every such reply is
// shown: a send never fails without a sign.
//
// The code is read as the platform reads an integer, and taken only when that reading takes it
// whole: a number of integer value (200, 200.0) or a text of white space, a sign and digits alone
// (" 200", "+200"). A number or text that reads as 200 only by dropping a fraction or trailing
// characters (200.5, "200abc") is no 200, nor is a number past the 64-bit range.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/net/VQErrorInfo.h"
#include "core/net/VQServerCodeManager.h"
#include "platform/base/Value.h"

namespace VQSendRefusal {

inline constexpr const char* kUnreadableText = "获取的数据不太正确";
inline constexpr int64_t kUnreadableCode = 3840;

// The reply's "code" as an integer, when the integer reading takes all of it.
inline std::optional<int64_t> codeOf(const base::Value& reply) {
  const base::Value* code = base::member(reply, "code");
  if (!code) return std::nullopt;
  if (code->is_number_integer()) return base::intValue(*code);  // unsigned too; held at the 64-bit end
  if (code->is_number_float()) {
    const double value = code->get<double>();
    if (!std::isfinite(value) || value != std::trunc(value)) return std::nullopt;
    return base::intValue(*code);
  }
  if (code->is_string()) {
    std::string_view text = code->get_ref<const std::string&>();
    // What the integer reading skips and takes: leading white space, one sign, then digits.
    const size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view number = text.substr(start);
    if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return base::parseInt(text);
  }
  return std::nullopt;
}

inline bool succeeded(const base::Value& reply) { return codeOf(reply) == 200; }

// None for a success; else what the error overlay says. `reply` is the reply the success callback
// received (not a copy), so that a body that was no object can be told from an empty one.
inline std::optional<std::string> of(const base::Value& reply) {
  if (VQServerCodeManager::sharedInstance().standsForNoDictionary(reply)) {
    return VQErrorInfo::errorInfo(kUnreadableText, kUnreadableCode);
  }
  if (succeeded(reply)) return std::nullopt;
  return base::stringValue(reply, "msg");
}

}  // namespace VQSendRefusal

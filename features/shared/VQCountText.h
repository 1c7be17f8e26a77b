#pragma once
// Counts the server sends as decimal text and the screens change by one after a like or a comment.
// The server's number may be anything a 64-bit integer holds: a step saturates at the top and never
// goes below zero, so no count overflows or shows a negative number after a local change.
#include <cstdint>
#include <optional>
#include <string>

namespace VQCountText {

// The value moved by `step`, held within 0 ... the 64-bit maximum.
int64_t stepped(int64_t value, int64_t step);
// The text read as an integer (lenient: "12abc" is 12, none is 0), stepped, written back as decimal.
std::string stepped(const std::optional<std::string>& text, int64_t step);

}  // namespace VQCountText

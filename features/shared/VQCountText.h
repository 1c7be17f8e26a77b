#pragma once
// Counts the server sends as decimal text and the screens change by one after a like or a comment.
// The server's number moves by the step as it stands, however many digits it has (a count past the
// 64-bit range too: "18446744073709551616" and one more is "18446744073709551617"), a number below
// zero too ("-5" and one more is "-4"). A count at zero or above never goes below zero (an un-like of
// "0" stays "0").
#include <cstdint>
#include <optional>
#include <string>

namespace VQCountText {

// The text read as an integer (lenient: "12abc" is 12, none is 0), stepped, written back as decimal.
std::string stepped(const std::optional<std::string>& text, int64_t step);

}  // namespace VQCountText

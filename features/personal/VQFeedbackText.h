#pragma once
// The feedback text's limit: 400 UTF-16 units, the length the server's field holds.
#include <cstddef>
#include <string>
#include <string_view>

namespace VQFeedbackText {

inline constexpr size_t kMaxUnits = 400;

// The text's first `maxUnits` UTF-16 units, one less where the cut would fall between the two halves
// of a surrogate pair (half a character cannot be sent).
std::string prefixFitting(std::string_view text, size_t maxUnits = kMaxUnits);

// The counter's text for a text of `usedUnits` UTF-16 units as typed: the units still free, "%ld字",
// 0 for a text past the limit.
std::string counterText(size_t usedUnits);

}  // namespace VQFeedbackText

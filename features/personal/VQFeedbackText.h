#pragma once
// The feedback text's limit: 400 UTF-16 units, the length the server's field holds.
#include <cstddef>
#include <string>
#include <string_view>

namespace VQFeedbackText {

inline constexpr size_t kMaxUnits = 400;

// The longest start of the text that fits in `maxUnits` UTF-16 units and ends between two
// user-perceived characters: a surrogate pair, an emoji with its modifiers or joined parts, a flag or
// a letter with its combining marks is kept whole or left out whole, never split.
std::string prefixFitting(std::string_view text, size_t maxUnits = kMaxUnits);

// The counter's text: the units still free, "%ld字".
std::string counterText(size_t usedUnits);

}  // namespace VQFeedbackText

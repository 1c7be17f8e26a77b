#include "features/shared/VQCountText.h"

#include <limits>

#include "platform/base/Value.h"

namespace VQCountText {

int64_t stepped(int64_t value, int64_t step) {
  int64_t result = 0;
  if (__builtin_add_overflow(value, step, &result)) {
    return step > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  if (value >= 0 && result < 0) return 0;
  return result;
}

std::string stepped(const std::optional<std::string>& text, int64_t step) {
  return std::to_string(stepped(base::parseInt(text.value_or("")), step));
}

}  // namespace VQCountText

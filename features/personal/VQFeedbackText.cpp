/*
 * Cuts text to the UTF-16 limit and writes the counter.
 */
#include "features/personal/VQFeedbackText.h"

#include "platform/base/Strings.h"

namespace VQFeedbackText {

std::string prefixFitting(std::string_view text, size_t maxUnits) {
  const std::u16string units = base::toUtf16(text);
  if (units.size() <= maxUnits) return std::string(text);
  size_t cut = maxUnits;
  // Example: 401 units whose 400th is a high surrogate give a 399-unit prefix.
  if (cut > 0 && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
  return base::toUtf8(std::u16string_view(units).substr(0, cut));
}

std::string counterText(size_t usedUnits) {
  // Clamps at 0, since the unsigned subtraction would otherwise wrap.
  const size_t left = usedUnits >= kMaxUnits ? 0 : kMaxUnits - usedUnits;
  return std::to_string(left) + "字";
}

}  // namespace VQFeedbackText

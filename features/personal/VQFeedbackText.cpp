#include "features/personal/VQFeedbackText.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/base/Strings.h"

namespace VQFeedbackText {

std::string prefixFitting(std::string_view text, size_t maxUnits) {
  const std::u16string units = base::toUtf16(text);
  if (units.size() <= maxUnits) return std::string(text);
  const icu::UnicodeString unicode(false, units.data(), static_cast<int32_t>(units.size()));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> characters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  size_t cut = 0;
  if (U_SUCCESS(status)) {
    characters->setText(unicode);
    // The last character boundary at or before the limit (the limit itself when it is one).
    const int32_t boundary = characters->preceding(static_cast<int32_t>(maxUnits) + 1);
    if (boundary != icu::BreakIterator::DONE && boundary > 0) cut = static_cast<size_t>(boundary);
  } else {
    // Without the break rules, at least never split a surrogate pair.
    cut = maxUnits;
    if (cut > 0 && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
  }
  return base::toUtf8(std::u16string_view(units).substr(0, cut));
}

std::string counterText(size_t usedUnits) {
  const size_t left = usedUnits >= kMaxUnits ? 0 : kMaxUnits - usedUnits;
  return std::to_string(left) + "字";
}

}  // namespace VQFeedbackText

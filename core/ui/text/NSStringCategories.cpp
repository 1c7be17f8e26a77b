/*
 * Blankness is tested by trimming with the same white-space-and-newline set, so both helpers agree
 * on which characters count as space, and an empty text counts as blank.
 */
#include "core/ui/text/NSStringCategories.h"

#include "platform/base/Strings.h"

namespace NSStringCategories {

std::string stringByTrimingWhitespace(std::string_view text) {
  return base::trimming(text, base::CharacterSet::WhitespaceAndNewline);
}

bool isStringWithWhitespaceAndNewlineCharacter(std::string_view text) {
  return stringByTrimingWhitespace(text).empty();
}

}  // namespace NSStringCategories

/*
 * Range arithmetic on UTF-8 text, counted in UTF-16 units.
 */
#include "platform/ui/TextEditing.h"

#include <algorithm>

namespace ui::TextEditing {

base::Range clampedRange(const std::string& text, base::Range range) {
  const size_t length = base::utf16Length(text);
  const size_t location = std::min(range.location, length);
  // E.g. for text of 5 units, {3, 10} becomes {3, 2} and {9, 1} becomes {5, 0}.
  return {location, std::min(range.length, length - location)};
}

base::Range backwardDeletionRange(const std::string& text, base::Range selection) {
  selection = clampedRange(text, selection);
  if (selection.length > 0) return selection;
  if (selection.location == 0) return {0, 0};
  const std::u16string units = base::toUtf16(text);
  size_t start = selection.location - 1;
  // A low surrogate preceded by a high one: step back over both, e.g. a caret at 2 after a single
  // emoji gives {0, 2}.
  if (start > 0 && units[start] >= 0xDC00 && units[start] <= 0xDFFF && units[start - 1] >= 0xD800 &&
      units[start - 1] <= 0xDBFF) {
    --start;
  }
  return {start, selection.location - start};
}

}  // namespace ui::TextEditing

#pragma once
// Editing steps that text fields and text views share, in UTF-16 units.
#include <string>

#include "platform/base/Strings.h"

namespace ui::TextEditing {

// The range a backward delete removes: the selection, else the character before the caret (a
// surrogate pair as a whole); empty at the start of the text.
base::Range backwardDeletionRange(const std::string& text, base::Range selection);
// The selection kept inside the text.
base::Range clampedRange(const std::string& text, base::Range range);

}  // namespace ui::TextEditing

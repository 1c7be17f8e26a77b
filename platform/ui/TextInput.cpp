/*
 * Keeps the text and selection for a view that takes typing. Every typed change, including
 * backward deletion, goes through replaceText, which calls the view's hooks in order:
 * acceptsTyping, then shouldReplaceText, then textDidChangeByTyping.
 */
#include "platform/ui/TextInput.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/View.h"

namespace ui {

void TextInput::deleteBackward() {
  const base::Range range = TextEditing::backwardDeletionRange(text_, selection_);
  // With nothing to delete, e.g. a caret at 0, no one is asked and nothing changes.
  if (range.length > 0) replaceText(range, "");
}

void TextInput::setSelectedRange(base::Range range) { selection_ = TextEditing::clampedRange(text_, range); }

bool TextInput::replaceText(base::Range range, const std::string& replacement) {
  if (!acceptsTyping()) return false;
  // Clamped before the veto, so the delegate only sees ranges inside the text.
  range = TextEditing::clampedRange(text_, range);
  if (!shouldReplaceText(range, replacement)) return false;
  text_ = base::replacingUtf16Range(text_, range, replacement);
  // E.g. replacing {2, 3} with "ab" leaves the caret at 4.
  selection_ = {range.location + base::utf16Length(replacement), 0};
  textDidChangeByTyping();
  // A field that grows as it is typed into may need to come up further.
  KeyboardManager::shared().setNeedsAdjustment();
  return true;
}

void TextInput::storeText(std::string text) {
  text_ = std::move(text);
  placeCaretAtEnd();
}

void TextInput::placeCaretAtEnd() { selection_ = {base::utf16Length(text_), 0}; }

void TextInput::reloadInputViews() {
  auto responder = Keyboard::shared().firstResponder();
  // Only the input that is currently the keyboard's first responder reloads.
  if (responder && dynamic_cast<TextInput*>(responder.get()) == this) Keyboard::shared().reloadInputViews();
}

}  // namespace ui

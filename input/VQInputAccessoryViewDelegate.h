#pragma once
// What the dictation accessory bar tells the form that holds the text field. Every method is
// optional; the height is computed and sent only to a delegate that answers it (say so with
// respondsToInputAccessoryTextUpdatedHeight).
#include <string>

class VQInputAccessoryViewDelegate {
 public:
  virtual ~VQInputAccessoryViewDelegate() = default;

  // The text view's whole text after a change.
  virtual void inputAccessoryTextDidChange(const std::string& text) {}
  // The height the text now needs (sent before the text, only when it changed).
  virtual void inputAccessoryTextUpdatedHeight(double height) {}
  virtual bool respondsToInputAccessoryTextUpdatedHeight() const { return false; }
  // The user starts dragging the text view's content.
  virtual void textViewWillBeginDragging() {}
};

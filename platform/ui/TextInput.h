#pragma once
// What the keyboard needs of a view that takes text: inserting at the selection, deleting
// backwards, the selection in UTF-16 units, and the views shown in place of and above the keyboard.
// It keeps the text and the selection itself, so that fields and text views type the same way; the
// view adds when it edits, its delegate's veto and what a change sets off (display, events, notices).
#include <memory>
#include <string>

#include "platform/base/Strings.h"

namespace ui {

class View;

class TextInput {
 public:
  virtual ~TextInput() = default;

  const std::string& text() const { return text_; }
  // Typing: replaces the selection by the text (the delegate may refuse), caret after it.
  virtual void insertText(const std::string& text) { replaceText(selection_, text); }
  // The selection, else the character before the caret, as typing would.
  virtual void deleteBackward();
  virtual bool hasText() const { return !text_.empty(); }
  virtual std::string currentText() const { return text_; }
  virtual base::Range selectedRange() const { return selection_; }
  // Kept inside the text.
  virtual void setSelectedRange(base::Range range);
  // The return key; text views insert a line break, fields ask their delegate.
  virtual void pressReturn() = 0;

  // None means the system keyboard.
  std::shared_ptr<View> inputView() const { return inputView_; }
  void setInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }
  std::shared_ptr<View> inputAccessoryView() const { return accessoryView_; }
  void setInputAccessoryView(std::shared_ptr<View> view) { accessoryView_ = std::move(view); }
  // Shows the current input views if this input is the first responder.
  void reloadInputViews();

 protected:
  // Replaces a range as typing does: only while editing and only if the delegate agrees; then the
  // caret goes after the replacement and textDidChangeByTyping() runs. False when nothing changed.
  bool replaceText(base::Range range, const std::string& replacement);
  // Text set in code: no one is asked or told; the caret goes to the end.
  void storeText(std::string text);
  void placeCaretAtEnd();

  // Whether typing reaches the text now (the view is the first responder).
  virtual bool acceptsTyping() const = 0;
  // The delegate's veto of a change (the range is already inside the text).
  virtual bool shouldReplaceText(base::Range range, const std::string& replacement) = 0;
  virtual void textDidChangeByTyping() = 0;

 private:
  std::string text_;
  base::Range selection_;
  std::shared_ptr<View> inputView_;
  std::shared_ptr<View> accessoryView_;
};

}  // namespace ui

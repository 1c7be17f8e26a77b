#pragma once
// What the keyboard needs of a view that takes text: inserting at the selection, deleting
// backwards, the selection in UTF-16 units, and the views shown in place of and above the keyboard.
#include <memory>
#include <string>

#include "platform/base/Strings.h"

namespace ui {

class View;

class TextInput {
 public:
  virtual ~TextInput() = default;

  // Typing: replaces the selection by the text (the delegate may refuse), caret after it.
  virtual void insertText(const std::string& text) = 0;
  virtual void deleteBackward() = 0;
  virtual bool hasText() const = 0;
  virtual std::string currentText() const = 0;
  virtual base::Range selectedRange() const = 0;
  virtual void setSelectedRange(base::Range range) = 0;
  // The return key; text views insert a line break, fields ask their delegate.
  virtual void pressReturn() = 0;

  // None means the system keyboard.
  std::shared_ptr<View> inputView() const { return inputView_; }
  void setInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }
  std::shared_ptr<View> inputAccessoryView() const { return accessoryView_; }
  void setInputAccessoryView(std::shared_ptr<View> view) { accessoryView_ = std::move(view); }
  // Shows the current input views if this input is the first responder.
  void reloadInputViews();

 private:
  std::shared_ptr<View> inputView_;
  std::shared_ptr<View> accessoryView_;
};

}  // namespace ui

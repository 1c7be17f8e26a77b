#pragma once
// What the rich-text editor's keyboard bar asks of its owner. Optional.
class VQRichTextInputAccessoryViewDelegate {
 public:
  virtual ~VQRichTextInputAccessoryViewDelegate() = default;
  // The emoji keyboard's send key ("完成") was pressed: end editing.
  virtual void inputAccessoryEndEdit() {}
};

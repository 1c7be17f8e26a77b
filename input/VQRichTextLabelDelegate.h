#pragma once
// What a rich-text label tells the row that shows it. Both are optional.
#include "platform/gfx/AttributedString.h"

class VQRichTextLabel;

class VQRichTextLabelDelegate {
 public:
  virtual ~VQRichTextLabelDelegate() = default;
  // A highlight that carries a value was tapped; read it from the label's text at the range.
  virtual void handleHighlightClickInLabel(VQRichTextLabel& label, gfx::TextRange textRange) {}
  // The text was tapped outside every highlight.
  virtual void handleTextExceptHighlightClick() {}
};

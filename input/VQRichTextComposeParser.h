#pragma once
// The live parser of the rich-text editor: after every edit it restyles the whole text, turns the
// emoticon texts the table knows into inline images (copying gives the text back; one backspace
// deletes the image) and corrects the selection for the length it changed.
#include <cstdint>

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/ui/RichTextView.h"

class VQRichTextComposeParser : public ui::RichTextParser {
 public:
  explicit VQRichTextComposeParser(uint64_t parserTypes);

  gfx::Font font = gfx::Font::systemFont(16);
  gfx::Color textColor = gfx::Color::white(0.2, 1);
  gfx::Color highlightTextColor = gfx::Color::hex(0x527EAD);
  uint64_t parserTypes = 0;

  bool parseText(ui::RichText& text, base::Range* selectedRange) override;

  // The selection after range `range` was replaced by a text of `length` units.
  static base::Range _replaceTextInRange(base::Range range, size_t length, base::Range selectedRange);
};

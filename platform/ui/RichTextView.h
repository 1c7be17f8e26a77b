#pragma once
// The rich-text kit's text view: a text view whose text is a RichText. After every change of the
// text a pluggable parser may restyle the whole text in place and correct the selection; copying
// gives the backed texts of the selection. A bound range is one unit: the caret never stands inside
// it (a step into it goes on to its far edge, in the direction of the step), a selection that meets
// it takes it whole, and a backspace next to it deletes it whole (a binding that asks for
// confirmation is selected by the first press and deleted by the second). Edits in code and typing
// both go through the delegate's veto.
#include <memory>
#include <string>

#include "platform/ui/RichText.h"
#include "platform/ui/TextView.h"

namespace ui {

class RichTextParser {
 public:
  virtual ~RichTextParser() = default;
  // Restyles the text in place; may change the selection (null when there is none to correct).
  // True when the text was processed.
  virtual bool parseText(RichText& text, base::Range* selectedRange) = 0;
};

class RichTextView : public TextView {
 public:
  RichTextView();
  explicit RichTextView(const gfx::Rect& frame);

  const RichText& attributedText() const { return rich_; }
  // In code, as setText: no delegate; the parser runs; the caret goes to the end.
  void setAttributedText(RichText text);
  void setText(std::string text);
  const std::shared_ptr<RichTextParser>& textParser() const { return parser_; }
  void setTextParser(std::shared_ptr<RichTextParser> parser);

  // Replaces a range by a plain text in the typing attributes (the view's font and colour), asking
  // the delegate first; the parser then runs over the whole text. False when refused.
  bool replaceRange(base::Range range, const std::string& text);
  // What copying the selection gives.
  std::string copySelection() const;
  // Cutting: copies the selection (returned) and deletes it.
  std::string cutSelection();

  // The selection as the user moves it (the caret, a drag of the selection's ends), kept off the
  // inside of bound ranges.
  void setSelectedRange(base::Range range) override;
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;

 private:
  void parseAndShow(base::Range selection);

  RichText rich_;
  std::shared_ptr<RichTextParser> parser_;
};

}  // namespace ui

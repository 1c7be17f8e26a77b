#pragma once
// A text, plain or attributed, in a font and colour, laid out by the text-metrics model over a number
// of lines (0: as many as needed) and drawn centred vertically in the label's bounds. Only the lines
// that fit the number of lines and the bounds' height are drawn, and nothing outside the bounds; when
// text is left out, a truncating line-break mode shortens the last line drawn with an ellipsis at its
// end, start or middle (the other modes just cut it).
#include <optional>
#include <string>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/View.h"

namespace ui {

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

class Label : public View {
 public:
  Label();
  explicit Label(const gfx::Rect& frame);

  const std::string& text() const { return text_; }
  // Setting the plain text drops an attributed text.
  void setText(std::string text);
  // The attributed text: the one set, else the plain text in the label's font and colour.
  gfx::AttributedString attributedText() const;
  bool hasAttributedText() const { return attributed_.has_value(); }
  void setAttributedText(std::optional<gfx::AttributedString> text);

  const gfx::Font& font() const { return font_; }
  void setFont(const gfx::Font& font);
  const gfx::Color& textColor() const { return textColor_; }
  void setTextColor(const gfx::Color& color);
  gfx::TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(gfx::TextAlignment alignment);
  int numberOfLines() const { return lines_; }
  void setNumberOfLines(int lines);
  LineBreakMode lineBreakMode() const { return lineBreak_; }
  void setLineBreakMode(LineBreakMode mode) { lineBreak_ = mode; }
  double preferredMaxLayoutWidth() const { return preferredMaxWidth_; }
  void setPreferredMaxLayoutWidth(double width);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; setNeedsDisplay(); }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; setNeedsDisplay(); }

  // The text's size within the width (one-line labels: unlimited), whole points rounded up.
  gfx::Size sizeThatFits(gfx::Size size) const override;
  gfx::Size intrinsicContentSize() const override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

  // The text's line that starts at `start` (up to its paragraph's end) shortened to the width with an
  // ellipsis, as the truncating mode shortens it.
  static gfx::AttributedString truncatedLine(const gfx::AttributedString& text, size_t start, double width,
                                             LineBreakMode mode);

 private:
  void textChanged();

  std::string text_;
  std::optional<gfx::AttributedString> attributed_;
  gfx::Font font_ = gfx::Font::systemFont(17);
  gfx::Color textColor_ = gfx::Color::blackColor();
  gfx::TextAlignment alignment_ = gfx::TextAlignment::Natural;
  int lines_ = 1;
  LineBreakMode lineBreak_ = LineBreakMode::TruncateTail;
  double preferredMaxWidth_ = 0;
  bool enabled_ = true;
  bool highlighted_ = false;
};

}  // namespace ui

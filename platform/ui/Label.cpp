#include "platform/ui/Label.h"

#include <cmath>

#include "platform/gfx/DrawingContext.h"

namespace ui {

Label::Label() : Label(gfx::Rect{}) {}

Label::Label(const gfx::Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

void Label::textChanged() {
  setNeedsDisplay();
  if (auto super = superviewPtr()) super->setNeedsLayout();
}

void Label::setText(std::string text) {
  text_ = std::move(text);
  attributed_.reset();
  textChanged();
}

gfx::AttributedString Label::attributedText() const {
  if (attributed_) return *attributed_;
  gfx::TextAttributes attributes;
  attributes.font = font_;
  attributes.foregroundColor = textColor_;
  return gfx::AttributedString(text_, attributes);
}

void Label::setAttributedText(std::optional<gfx::AttributedString> text) {
  attributed_ = std::move(text);
  text_ = attributed_ ? attributed_->string() : std::string();
  textChanged();
}

void Label::setFont(const gfx::Font& font) {
  font_ = font;
  textChanged();
}

void Label::setTextColor(const gfx::Color& color) {
  textColor_ = color;
  setNeedsDisplay();
}

void Label::setTextAlignment(gfx::TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  lines_ = lines < 0 ? 0 : lines;
  textChanged();
}

void Label::setPreferredMaxLayoutWidth(double width) {
  preferredMaxWidth_ = width;
  textChanged();
}

gfx::Size Label::sizeThatFits(gfx::Size size) const {
  gfx::TextLayoutOptions options;
  options.maxWidth = lines_ == 1 ? 0 : size.width;
  options.maxLines = lines_;
  const gfx::AttributedString text = attributedText();
  if (text.empty()) return {0, 0};
  const gfx::Size s = gfx::TextMetrics::boundingSize(text, options);
  return {std::ceil(s.width), std::ceil(s.height)};
}

gfx::Size Label::intrinsicContentSize() const {
  const double width = preferredMaxWidth_ > 0 ? preferredMaxWidth_ : (lines_ == 1 ? 0 : bounds().width());
  return sizeThatFits({width, 0});
}

void Label::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  const gfx::AttributedString text = attributedText();
  if (text.empty()) return;
  gfx::TextLayoutOptions options;
  options.maxWidth = bounds().width();
  options.maxLines = lines_;
  options.maxHeight = bounds().height();
  const gfx::Size used = gfx::TextMetrics::boundingSize(text, options);
  const double top = std::max(0.0, (bounds().height() - used.height) / 2);
  context.drawText(text, {bounds().x(), bounds().y() + top, bounds().width(), bounds().height() - top}, alignment_,
                   lines_);
}

std::string Label::debugDetails() const { return "text=\"" + text_ + "\""; }

}  // namespace ui

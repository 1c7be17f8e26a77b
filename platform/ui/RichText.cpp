/*
 * Rich text built from an attributed string plus three range-keyed layers: highlights, backing
 * text and bindings. Every edit clamps its range to the text first. replace and substring carry
 * all four parts together, so the layers stay aligned with the characters they mark.
 */
#include "platform/ui/RichText.h"

#include <algorithm>

namespace ui {

RichText RichText::emojiAttachment(gfx::ImagePtr image, double fontSize) {
  auto attachment = std::make_shared<gfx::TextAttachment>();
  attachment->image = std::move(image);
  // For font size 16 this is a 16×16 image whose origin y is -4.
  attachment->bounds = {{0, -0.25 * fontSize}, {fontSize, fontSize}};
  return RichText(gfx::AttributedString::attachment(std::move(attachment)));
}

// With length 10, {8,5} becomes {8,2} and {12,3} becomes {10,0}.
gfx::TextRange RichText::clamped(gfx::TextRange range) const {
  const size_t start = std::min(range.location, length());
  return {start, std::min(range.length, length() - start)};
}

// With no range, the colour covers the whole text; setFont does the same.
void RichText::setColor(const gfx::Color& color, std::optional<gfx::TextRange> range) {
  gfx::TextAttributes a;
  a.foregroundColor = color;
  addAttributes(range.value_or(rangeOfAll()), a);
}

void RichText::setFont(const gfx::Font& font, std::optional<gfx::TextRange> range) {
  gfx::TextAttributes a;
  a.font = font;
  addAttributes(range.value_or(rangeOfAll()), a);
}

void RichText::addAttributes(gfx::TextRange range, const gfx::TextAttributes& attributes) {
  text_.addAttributes(clamped(range), attributes);
}

void RichText::replace(gfx::TextRange range, const RichText& with) {
  range = clamped(range);
  text_.replace(range, with.text_);
  // Each layer is replaced over the same range with the new text's length, so positions after the
  // edit shift by the same amount as the text.
  highlights_.replace(range, with.length(), with.highlights_);
  backed_.replace(range, with.length(), with.backed_);
  bindings_.replace(range, with.length(), with.bindings_);
}

RichText RichText::substring(gfx::TextRange range) const {
  range = clamped(range);
  RichText out(text_.substring(range));
  out.highlights_ = highlights_.substring(range);
  out.backed_ = backed_.substring(range);
  out.bindings_ = bindings_.substring(range);
  return out;
}

// Backed pieces are swapped for their backing text. For a length-5 text whose piece {1,1} is
// backed by "xy", the result is unit 0, then "xy", then units 2 to 4. The work is done in UTF-16
// units and converted at the end.
std::string RichText::plainText(std::optional<gfx::TextRange> range) const {
  const gfx::TextRange r = clamped(range.value_or(rangeOfAll()));
  std::u16string out;
  size_t at = r.location;
  backed_.enumerate(r, [&](base::Range piece, const std::shared_ptr<const RichTextBacked>& backed, bool&) {
    out += utf16().substr(at, piece.location - at);
    out += base::toUtf16(backed->text);
    at = piece.end();
  });
  out += utf16().substr(at, r.end() - at);
  return base::toUtf8(out);
}

void RichText::setHighlight(gfx::TextRange range, std::shared_ptr<const RichTextHighlight> highlight) {
  highlights_.set(clamped(range), std::move(highlight));
}

void RichText::setBackedText(gfx::TextRange range, std::shared_ptr<const RichTextBacked> backed) {
  backed_.set(clamped(range), std::move(backed));
}

void RichText::setBinding(gfx::TextRange range, std::shared_ptr<const RichTextBinding> binding) {
  bindings_.set(clamped(range), std::move(binding));
}

void RichText::enumerateBindings(gfx::TextRange range,
                                 const std::function<void(gfx::TextRange, const RichTextBinding&, bool&)>& fn) const {
  // The callback receives the binding itself and can set stop to end the walk early.
  bindings_.enumerate(clamped(range), [&](base::Range piece, const std::shared_ptr<const RichTextBinding>& b, bool& stop) {
    fn(piece, *b, stop);
  });
}

}  // namespace ui

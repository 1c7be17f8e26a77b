/*
 * Multi-line text in a scroll view. It types through TextInput and keeps its content height
 * matched to the wrapped text. Editing is reported to its TextViewDelegate and as text-view
 * notifications. Unlike the field it sends no control events, and a tap starts editing only when
 * the view is editable.
 */
#include "platform/ui/TextView.h"

#include <cmath>

#include "platform/gfx/DrawingContext.h"
#include "platform/ui/TextEditing.h"

namespace ui {

TextView::TextView() : TextView(gfx::Rect{}) {}

TextView::TextView(const gfx::Rect& frame) : ScrollView(frame) {
  setBackgroundColor(gfx::Color::whiteColor());
  setAlwaysBounceVertical(false);
}

void TextView::setText(std::string text) {
  storeText(std::move(text));
  updateContentSize();
  setNeedsDisplay();
}

void TextView::setFont(const gfx::Font& font) {
  font_ = font;
  // A new font or inset changes the wrapped height, so the content size is recomputed.
  updateContentSize();
}

void TextView::setTextContainerInset(gfx::EdgeInsets inset) {
  containerInset_ = inset;
  updateContentSize();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
  // The same delegate also serves the scroll view; a typed copy is kept for the text-view calls.
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
}

void TextView::setSelectedRange(base::Range range) {
  TextInput::setSelectedRange(range);
  // Reported after clamping, even when the range is unchanged. Typing sets the selection through
  // replaceText and doesn't come here.
  if (auto d = delegate_.lock()) d->textViewDidChangeSelection(*this);
}

bool TextView::shouldReplaceText(base::Range range, const std::string& replacement) {
  auto d = delegate_.lock();
  return !d || d->shouldChangeTextInRange(*this, range, replacement);
}

void TextView::textDidChangeByTyping() {
  auto keep = weak_from_this().lock();
  updateContentSize();
  setNeedsDisplay();
  if (auto d = delegate_.lock()) d->textViewDidChange(*this);
  TextEditing::postNotification(kTextDidChangeNotification, *this);
}

gfx::Size TextView::sizeThatFits(gfx::Size size) const {
  gfx::TextLayoutOptions options;
  options.maxWidth = size.width - containerInset_.left - containerInset_.right;
  // Empty text is measured as one space, so an empty view is still one line high.
  const gfx::Size text = gfx::TextMetrics::boundingSize(hasText() ? this->text() : std::string(" "), font_, options);
  // The width stays as given. The height is rounded up before the insets are added, e.g. 40.2 of
  // text with insets of 8 and 8 gives 57.
  return {size.width, std::ceil(text.height) + containerInset_.top + containerInset_.bottom};
}

void TextView::updateContentSize() {
  const gfx::Size fit = sizeThatFits(bounds().size);
  // The content is exactly as wide as the view, so it scrolls only vertically.
  setContentSize({bounds().width(), fit.height});
}

bool TextView::shouldBecomeFirstResponder() {
  // A view that is not editable never becomes first responder.
  if (!editable_) return false;
  if (auto d = delegate_.lock()) return d->textViewShouldBeginEditing(*this);
  return true;
}

void TextView::didBecomeFirstResponder() {
  if (auto d = delegate_.lock()) d->textViewDidBeginEditing(*this);
  TextEditing::postNotification(kTextDidBeginEditingNotification, *this);
}

bool TextView::shouldResignFirstResponder() {
  if (auto d = delegate_.lock()) return d->textViewShouldEndEditing(*this);
  return true;
}

void TextView::didResignFirstResponder() {
  if (auto d = delegate_.lock()) d->textViewDidEndEditing(*this);
  TextEditing::postNotification(kTextDidEndEditingNotification, *this);
}

void TextView::touchesEnded(const Touch&) {
  if (editable_ && !isFirstResponder()) becomeFirstResponder();
}

void TextView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // The bounds width may have changed, and with it the wrapping.
  updateContentSize();
}

void TextView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  gfx::TextAttributes a;
  a.font = font_;
  a.foregroundColor = textColor_;
  const gfx::Rect b = bounds();
  context.drawText(gfx::AttributedString(text(), a),
                   {containerInset_.left, containerInset_.top, b.width() - containerInset_.left - containerInset_.right,
                    0},
                   alignment_);
}

std::string TextView::debugDetails() const {
  std::string d = "text=\"" + text() + "\"";
  if (isFirstResponder()) d += " editing";
  return d;
}

}  // namespace ui

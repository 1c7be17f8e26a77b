#include "platform/ui/TextView.h"

#include <cmath>

#include "platform/base/NotificationCenter.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/ui/TextEditing.h"

namespace ui {

TextView::TextView() : TextView(gfx::Rect{}) {}

TextView::TextView(const gfx::Rect& frame) : ScrollView(frame) {
  setBackgroundColor(gfx::Color::whiteColor());
  setAlwaysBounceVertical(false);
}

void TextView::setText(std::string text) {
  text_ = std::move(text);
  selection_ = {base::utf16Length(text_), 0};
  updateContentSize();
  setNeedsDisplay();
}

void TextView::setFont(const gfx::Font& font) {
  font_ = font;
  updateContentSize();
}

void TextView::setTextContainerInset(gfx::EdgeInsets inset) {
  containerInset_ = inset;
  updateContentSize();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
}

void TextView::setSelectedRange(base::Range range) {
  selection_ = TextEditing::clampedRange(text_, range);
  if (auto d = delegate_.lock()) d->textViewDidChangeSelection(*this);
}

bool TextView::replaceRange(base::Range range, const std::string& text) {
  if (!isFirstResponder()) return false;
  range = TextEditing::clampedRange(text_, range);
  if (auto d = delegate_.lock(); d && !d->shouldChangeTextInRange(*this, range, text)) return false;
  auto keep = weak_from_this().lock();
  text_ = base::replacingUtf16Range(text_, range, text);
  selection_ = {range.location + base::utf16Length(text), 0};
  updateContentSize();
  setNeedsDisplay();
  if (auto d = delegate_.lock()) d->textViewDidChange(*this);
  postNotification(kTextDidChangeNotification);
  return true;
}

void TextView::insertText(const std::string& text) { replaceRange(selection_, text); }

void TextView::deleteBackward() {
  const base::Range range = TextEditing::backwardDeletionRange(text_, selection_);
  if (range.length > 0) replaceRange(range, "");
}

gfx::Size TextView::sizeThatFits(gfx::Size size) const {
  gfx::TextLayoutOptions options;
  options.maxWidth = size.width - containerInset_.left - containerInset_.right;
  const gfx::Size text = gfx::TextMetrics::boundingSize(text_.empty() ? std::string(" ") : text_, font_, options);
  return {size.width, std::ceil(text.height) + containerInset_.top + containerInset_.bottom};
}

void TextView::updateContentSize() {
  const gfx::Size fit = sizeThatFits(bounds().size);
  setContentSize({bounds().width(), fit.height});
}

bool TextView::shouldBecomeFirstResponder() {
  if (!editable_) return false;
  if (auto d = delegate_.lock()) return d->textViewShouldBeginEditing(*this);
  return true;
}

void TextView::didBecomeFirstResponder() {
  if (auto d = delegate_.lock()) d->textViewDidBeginEditing(*this);
  postNotification(kTextDidBeginEditingNotification);
}

bool TextView::shouldResignFirstResponder() {
  if (auto d = delegate_.lock()) return d->textViewShouldEndEditing(*this);
  return true;
}

void TextView::didResignFirstResponder() {
  if (auto d = delegate_.lock()) d->textViewDidEndEditing(*this);
  postNotification(kTextDidEndEditingNotification);
}

void TextView::postNotification(const char* name) {
  base::Notification n;
  n.name = name;
  n.sender = this;
  n.object = std::static_pointer_cast<TextView>(weak_from_this().lock());
  base::NotificationCenter::defaultCenter().post(n);
}

void TextView::touchesEnded(const Touch&) {
  if (editable_ && !isFirstResponder()) becomeFirstResponder();
}

void TextView::layoutSubviews() {
  ScrollView::layoutSubviews();
  updateContentSize();
}

void TextView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  gfx::TextAttributes a;
  a.font = font_;
  a.foregroundColor = textColor_;
  const gfx::Rect b = bounds();
  context.drawText(gfx::AttributedString(text_, a),
                   {containerInset_.left, containerInset_.top, b.width() - containerInset_.left - containerInset_.right,
                    0},
                   alignment_);
}

std::string TextView::debugDetails() const {
  std::string d = "text=\"" + text_ + "\"";
  if (isFirstResponder()) d += " editing";
  return d;
}

}  // namespace ui

#include "platform/ui/TextField.h"

#include "platform/base/NotificationCenter.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/ui/TextEditing.h"

namespace ui {

TextField::TextField() : TextField(gfx::Rect{}) {}

TextField::TextField(const gfx::Rect& frame) : Control(frame) { setOpaque(false); }

void TextField::setText(std::string text) {
  text_ = std::move(text);
  selection_ = {base::utf16Length(text_), 0};
  setNeedsDisplay();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
  if (leftView_) leftView_->removeFromSuperview();
  leftView_ = std::move(view);
  if (leftView_) addSubview(leftView_);
  setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view) {
  if (rightView_) rightView_->removeFromSuperview();
  rightView_ = std::move(view);
  if (rightView_) addSubview(rightView_);
  setNeedsLayout();
}

void TextField::setSelectedRange(base::Range range) { selection_ = TextEditing::clampedRange(text_, range); }

bool TextField::replace(base::Range range, const std::string& replacement) {
  if (!isFirstResponder()) return false;
  range = TextEditing::clampedRange(text_, range);
  if (auto d = delegate_.lock(); d && !d->shouldChangeCharactersInRange(*this, range, replacement)) return false;
  auto keep = weak_from_this().lock();
  text_ = base::replacingUtf16Range(text_, range, replacement);
  selection_ = {range.location + base::utf16Length(replacement), 0};
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEventEditingChanged);
  postNotification(kTextDidChangeNotification);
  return true;
}

void TextField::insertText(const std::string& text) { replace(selection_, text); }

void TextField::deleteBackward() {
  const base::Range range = TextEditing::backwardDeletionRange(text_, selection_);
  if (range.length == 0) return;
  replace(range, "");
}

void TextField::clear() {
  if (auto d = delegate_.lock(); d && !d->textFieldShouldClear(*this)) return;
  text_.clear();
  selection_ = {0, 0};
  setNeedsDisplay();
  if (isFirstResponder()) {
    sendActionsForControlEvents(ControlEventEditingChanged);
    postNotification(kTextDidChangeNotification);
  }
}

void TextField::pressReturn() {
  if (!isFirstResponder()) return;
  auto keep = weak_from_this().lock();
  if (auto d = delegate_.lock(); d && !d->textFieldShouldReturn(*this)) return;
  // A field with an end-on-exit action closes the keyboard, as the platform's does.
  const bool exits = hasActions(ControlEventEditingDidEndOnExit);
  sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
  if (exits) resignFirstResponder();
}

std::string TextField::displayedText() const {
  if (!secure_) return text_;
  std::string dots;
  for (size_t i = 0, n = base::utf16Length(text_); i < n; ++i) dots += "\u2022";
  return dots;
}

bool TextField::shouldBecomeFirstResponder() {
  if (!isEnabled()) return false;
  if (auto d = delegate_.lock()) return d->textFieldShouldBeginEditing(*this);
  return true;
}

void TextField::didBecomeFirstResponder() {
  auto keep = weak_from_this().lock();
  if (clearsOnBegin_) text_.clear();
  selection_ = {base::utf16Length(text_), 0};
  if (auto d = delegate_.lock()) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(ControlEventEditingDidBegin);
  postNotification(kTextDidBeginEditingNotification);
  setNeedsLayout();
}

bool TextField::shouldResignFirstResponder() {
  if (auto d = delegate_.lock()) return d->textFieldShouldEndEditing(*this);
  return true;
}

void TextField::didResignFirstResponder() {
  auto keep = weak_from_this().lock();
  if (auto d = delegate_.lock()) d->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(ControlEventEditingDidEnd);
  postNotification(kTextDidEndEditingNotification);
  setNeedsLayout();
}

void TextField::postNotification(const char* name) {
  base::Notification n;
  n.name = name;
  n.sender = this;
  n.object = std::static_pointer_cast<TextField>(weak_from_this().lock());
  base::NotificationCenter::defaultCenter().post(n);
}

void TextField::endTracking(const Touch&, bool inside) {
  if (inside && !isFirstResponder()) becomeFirstResponder();
}

bool TextField::shows(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::Always: return true;
    case TextFieldViewMode::WhileEditing: return isEditing();
    case TextFieldViewMode::UnlessEditing: return !isEditing();
  }
  return false;
}

void TextField::layoutSubviews() {
  Control::layoutSubviews();
  const gfx::Rect b = bounds();
  if (leftView_) {
    leftView_->setHidden(!shows(leftViewMode_));
    const gfx::Rect f = leftView_->frame();
    leftView_->setFrame({0, (b.height() - f.height()) / 2, f.width(), f.height()});
  }
  if (rightView_) {
    rightView_->setHidden(!shows(rightViewMode_));
    const gfx::Rect f = rightView_->frame();
    rightView_->setFrame({b.width() - f.width(), (b.height() - f.height()) / 2, f.width(), f.height()});
  }
}

void TextField::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  const gfx::Rect b = bounds();
  if (borderStyle_ == TextBorderStyle::RoundedRect || borderStyle_ == TextBorderStyle::Line) {
    context.setStrokeColor(gfx::Color::white(0.8, 1));
    context.strokePath(gfx::Path::roundedRect(b.insetBy(0.5, 0.5), borderStyle_ == TextBorderStyle::Line ? 0 : 5));
  }
  const double left = leftView_ && !leftView_->isHidden() ? leftView_->frame().maxX() : 7;
  const double right = rightView_ && !rightView_->isHidden() ? b.width() - rightView_->frame().minX() : 7;
  const bool empty = text_.empty();
  gfx::TextAttributes a;
  a.font = font_;
  a.foregroundColor = empty ? gfx::Color::white(0.7, 1) : textColor_;
  const gfx::AttributedString shown(empty ? placeholder_ : displayedText(), a);
  const double top = (b.height() - font_.lineHeight()) / 2;
  context.drawText(shown, {left, top, b.width() - left - right, font_.lineHeight()}, alignment_, 1);
}

std::string TextField::debugDetails() const {
  std::string d = "text=\"" + displayedText() + "\"";
  if (!placeholder_.empty()) d += " placeholder=\"" + placeholder_ + "\"";
  if (isEditing()) d += " editing";
  const std::string state = Control::debugDetails();
  return state.empty() ? d : d + " " + state;
}

}  // namespace ui

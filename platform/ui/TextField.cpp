/*
 * Builds the one-line field on the text and selection kept by TextInput. Typing reaches the field
 * only while it is first responder, and the delegate may veto each replacement. An accepted change
 * redraws, sends the editing-changed event and posts the change notification. Becoming and
 * resigning first responder drive the begin and end delegate calls, events and notifications.
 * Layout shows and places the left and right views by their modes, and drawing fits the text or
 * placeholder between them.
 */
#include "platform/ui/TextField.h"

#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditing.h"

namespace ui {

TextField::TextField() : TextField(gfx::Rect{}) {}

// Not opaque, because draw fills no background.
TextField::TextField(const gfx::Rect& frame) : Control(frame) { setOpaque(false); }

void TextField::setText(std::string text) {
  storeText(std::move(text));
  setNeedsDisplay();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
  replaceKeptSubview(leftView_, std::move(view));
  setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view) {
  replaceKeptSubview(rightView_, std::move(view));
  setNeedsLayout();
}

bool TextField::shouldReplaceText(base::Range range, const std::string& replacement) {
  auto d = delegate_.lock();
  // With no delegate, or one that is already gone, every change is allowed.
  return !d || d->shouldChangeCharactersInRange(*this, range, replacement);
}

void TextField::textDidChangeByTyping() {
  // Holds a strong reference so that the field outlives the handlers run below, even if one of
  // them drops the last other reference; the other editing methods do the same.
  auto keep = weak_from_this().lock();
  setNeedsDisplay();
  textDidChange();
}

// What an edit by the user tells: the editing-changed event and the notification.
void TextField::textDidChange() {
  sendActionsForControlEvents(ControlEventEditingChanged);
  TextEditing::postNotification(kTextDidChangeNotification, *this);
}

void TextField::clear() {
  // If the delegate refuses, the text stays as it is.
  if (auto d = delegate_.lock(); d && !d->textFieldShouldClear(*this)) return;
  storeText("");
  setNeedsDisplay();
  // A field that is not being edited reports nothing, as with text set in code.
  if (isFirstResponder()) textDidChange();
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
  if (!secure_) return text();
  std::string dots;
  // One dot per UTF-16 unit, so a surrogate-pair character shows as two dots.
  for (size_t i = 0, n = base::utf16Length(text()); i < n; ++i) dots += "\u2022";
  return dots;
}

bool TextField::shouldBecomeFirstResponder() {
  if (!isEnabled()) return false;
  if (auto d = delegate_.lock()) return d->textFieldShouldBeginEditing(*this);
  return true;
}

void TextField::didBecomeFirstResponder() {
  auto keep = weak_from_this().lock();
  // The text is emptied before the caret is placed, so the caret starts at 0 in that case;
  // otherwise it goes to the end each time editing begins.
  if (clearsOnBegin_) storeText("");
  placeCaretAtEnd();
  if (auto d = delegate_.lock()) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(ControlEventEditingDidBegin);
  TextEditing::postNotification(kTextDidBeginEditingNotification, *this);
  // Relaid out so that left and right views in WhileEditing or UnlessEditing mode switch
  // visibility.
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
  TextEditing::postNotification(kTextDidEndEditingNotification, *this);
  setNeedsLayout();
}

void TextField::endTracking(const Touch&, bool inside) {
  // A tap that ends inside starts editing; a field already editing keeps its selection.
  if (inside && !isFirstResponder()) becomeFirstResponder();
}

bool TextField::shows(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::Always: return true;
    case TextFieldViewMode::WhileEditing: return isEditing();
    case TextFieldViewMode::UnlessEditing: return !isEditing();
  }
  // Reached only for a value outside the listed cases.
  return false;
}

void TextField::layoutSubviews() {
  Control::layoutSubviews();
  const gfx::Rect b = bounds();
  if (leftView_) {
    leftView_->setHidden(!shows(leftViewMode_));
    const gfx::Rect f = leftView_->frame();
    // Each side view keeps its own size and is centred vertically, e.g. a view 20 high in a field
    // 31 high sits at y 5.5.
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
  // A Bezel border draws nothing here.
  if (borderStyle_ == TextBorderStyle::RoundedRect || borderStyle_ == TextBorderStyle::Line) {
    context.setStrokeColor(gfx::Color::white(0.8, 1));
    // Inset by half a point so that a line centred on the path stays inside the bounds; Line has
    // square corners and RoundedRect has a radius of 5.
    context.strokePath(gfx::Path::roundedRect(b.insetBy(0.5, 0.5), borderStyle_ == TextBorderStyle::Line ? 0 : 5));
  }
  // A field without a border runs its text from edge to edge; a bordered one keeps it off the border.
  const double margin = borderStyle_ == TextBorderStyle::None ? 0 : 7;
  // With a visible left view, the text starts at its right edge with no margin, e.g. at x 20 after
  // a view 20 wide at x 0.
  const double left = leftView_ && !leftView_->isHidden() ? leftView_->frame().maxX() : margin;
  const double right = rightView_ && !rightView_->isHidden() ? b.width() - rightView_->frame().minX() : margin;
  const bool empty = text().empty();
  gfx::TextAttributes a;
  a.font = font_;
  // An empty field shows its placeholder in light grey.
  a.foregroundColor = empty ? gfx::Color::white(0.7, 1) : textColor_;
  gfx::AttributedString shown(empty ? placeholder_ : displayedText(), a);
  // A single line, centred vertically.
  const double top = (b.height() - font_.lineHeight()) / 2;
  const gfx::Rect area{left, top, b.width() - left - right, font_.lineHeight()};
  const double textWidth = gfx::TextMetrics::boundingSize(shown).width;
  if (textWidth <= area.width()) {
    context.drawText(shown, area, alignment_, 1);
  } else if (isEditing() && !empty) {
    // Typing goes on at the end: the end of the text shows, what went before is cut at the left.
    context.saveState();
    context.clipToRect(area);
    // Left-aligned and ending at the area's right edge, e.g. text 300 wide in an area 200 wide
    // starts 100 to the left of the area and is clipped.
    context.drawText(shown, {area.maxX() - textWidth, top, textWidth, area.height()}, gfx::TextAlignment::Left, 1);
    context.restoreState();
  } else {
    // When not editing, or when the placeholder is too wide, the line is cut at the tail to the
    // area's width.
    context.drawText(Label::truncatedLine(shown, 0, area.width(), LineBreakMode::TruncateTail), area, alignment_, 1);
  }
}

std::string TextField::debugDetails() const {
  std::string d = "text=\"" + displayedText() + "\"";
  if (!placeholder_.empty()) d += " placeholder=\"" + placeholder_ + "\"";
  if (isEditing()) d += " editing";
  const std::string state = Control::debugDetails();
  // Control's state is appended only when it is not empty.
  return state.empty() ? d : d + " " + state;
}

}  // namespace ui

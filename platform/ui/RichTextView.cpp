/*
 * Keeps rich_ as the model and shows its plain characters through the base TextView. Every change
 * ends in parseAndShow: the parser restyles rich_ and may correct the selection, then the string
 * and selection are pushed to the base. Typing, cutting and backspace go through replaceRange,
 * which clamps the range, asks the delegate, inserts in the typing attributes, reparses and
 * notifies. setSelectedRange and deleteBackward read the binding marks so that a bound range acts
 * as one unit.
 */
#include "platform/ui/RichTextView.h"

#include <optional>

#include "platform/gfx/DrawingContext.h"
#include "platform/ui/TextEditing.h"

namespace ui {

RichTextView::RichTextView() : RichTextView(gfx::Rect{}) {}

RichTextView::RichTextView(const gfx::Rect& frame) : TextView(frame) {}

void RichTextView::setAttributedText(RichText text) {
  rich_ = std::move(text);
  parseAndShow({rich_.length(), 0});
}

void RichTextView::setText(std::string text) {
  gfx::TextAttributes typing;
  typing.font = font();
  typing.foregroundColor = textColor();
  setAttributedText(RichText(text, typing));
}

void RichTextView::setTextParser(std::shared_ptr<RichTextParser> parser) {
  parser_ = std::move(parser);
  // A new parser reruns at once, keeping the current selection.
  parseAndShow(selectedRange());
}

void RichTextView::parseAndShow(base::Range selection) {
  if (parser_) parser_->parseText(rich_, &selection);
  // The base versions are called so rich_ is not rebuilt and the selection the parser chose is not
  // snapped again.
  TextView::setText(rich_.string());
  TextView::setSelectedRange(selection);
}

bool RichTextView::replaceRange(base::Range range, const std::string& text) {
  // Example: length 5, {3, 10} becomes {3, 2}, and {8, 1} becomes {5, 0}.
  const size_t start = std::min(range.location, rich_.length());
  range = {start, std::min(range.length, rich_.length() - start)};
  if (auto d = textDelegate(); d && !d->shouldChangeTextInRange(*this, range, text)) return false;
  // Holds the view through the delegate callbacks when it is owned by a shared_ptr.
  auto keep = weak_from_this().lock();
  gfx::TextAttributes typing;
  typing.font = font();
  typing.foregroundColor = textColor();
  const RichText inserted(text, typing);
  rich_.replace(range, inserted);
  parseAndShow({range.location + inserted.length(), 0});
  if (auto d = textDelegate()) d->textViewDidChange(*this);
  return true;
}

// Backed texts stand in for what they cover.
std::string RichTextView::copySelection() const { return rich_.plainText(selectedRange()); }

std::string RichTextView::cutSelection() {
  std::string copied = copySelection();
  // The copy is returned even if the delegate refuses the deletion.
  if (selectedRange().length > 0) replaceRange(selectedRange(), "");
  return copied;
}

void RichTextView::setSelectedRange(base::Range range) {
  range = TextEditing::clampedRange(text(), range);
  const base::Range before = selectedRange();
  // The bound range that strictly contains an index (an edge is outside), or none.
  auto boundAround = [this](size_t index) -> std::optional<gfx::TextRange> {
    gfx::TextRange bound;
    // The mark covering the character just before the index.
    if (index == 0 || !rich_.bindingAt(index - 1, &bound)) return std::nullopt;
    // Example: bound {4, 3}: indices 5 and 6 are inside, 4 and 7 are edges.
    if (index <= bound.location || index >= bound.end()) return std::nullopt;
    return bound;
  };
  if (range.length == 0) {
    // Example: bound {4, 3}: a caret moving from 4 to 5 lands on 7, one moving from 7 to 6 lands
    // on 4.
    if (auto bound = boundAround(range.location)) {
      // A step towards the end lands after the unit, a step towards the start before it.
      range.location = range.location > before.location ? bound->end() : bound->location;
    }
  } else {
    size_t start = range.location, end = range.end();
    // Each end inside a bound range is pushed outward to that range's edge.
    if (auto bound = boundAround(start)) start = bound->location;
    if (auto bound = boundAround(end)) end = bound->end();
    range = {start, end - start};
  }
  TextView::setSelectedRange(range);
}

void RichTextView::insertText(const std::string& text) {
  if (!isFirstResponder()) return;
  replaceRange(selectedRange(), text);
}

void RichTextView::deleteBackward() {
  base::Range range = TextEditing::backwardDeletionRange(text(), selectedRange());
  if (range.length == 0) return;
  if (selectedRange().length == 0) {
    gfx::TextRange bound;
    if (auto binding = rich_.bindingAt(range.location, &bound)) {
      if (binding->deleteConfirm) {
        // The second press sees a selection, skips this check and deletes the selected range.
        setSelectedRange(bound);
        return;
      }
      range = bound;
    }
  }
  replaceRange(range, "");
}

void RichTextView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  const gfx::EdgeInsets inset = textContainerInset();
  const gfx::Rect b = bounds();
  context.drawText(rich_.attributed(), {inset.left, inset.top, b.width() - inset.left - inset.right, 0}, textAlignment());
}

}  // namespace ui

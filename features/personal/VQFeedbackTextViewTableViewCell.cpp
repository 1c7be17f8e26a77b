/*
 * Builds the text row: the constructor makes the text view and the counter, `prepare` hooks the
 * cell up as the text view's delegate, and `textViewDidChange` cuts the text, updates the counter
 * and passes the change on, while `showText` fills a cell from the controller's copy.
 */
#include "features/personal/VQFeedbackTextViewTableViewCell.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/personal/VQFeedbackText.h"
#include "platform/base/Strings.h"
#include "platform/ui/Label.h"

VQFeedbackTextViewTableViewCell::VQFeedbackTextViewTableViewCell() {
  textView = std::make_shared<ui::PlaceholderTextView>();
  textView->setFont(VQFont::describeFont());
  textView->setTextColor(VQColor::color333());
  textView->setPlaceholder(kPlaceholder);
  contentView().addSubview(textView);
  wordNumLabel = std::make_shared<ui::Label>();
  wordNumLabel->setFont(VQFont::subinfoFont());
  wordNumLabel->setTextColor(VQColor::color999());
  wordNumLabel->setTextAlignment(gfx::TextAlignment::Right);
  // Starts with the whole limit free, "400字".
  wordNumLabel->setText(VQFeedbackText::counterText(0));
  contentView().addSubview(wordNumLabel);
}

void VQFeedbackTextViewTableViewCell::prepare() {
  if (wired_) return;
  // Needs `shared_from_this`, which does not work inside a constructor, so this is done here and
  // not in the constructor; `wired_` makes repeated calls harmless.
  textView->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(
      std::static_pointer_cast<VQFeedbackTextViewTableViewCell>(shared_from_this())));
  wired_ = true;
}

void VQFeedbackTextViewTableViewCell::showText(const std::string& text) {
  // The cell that shows the text already keeps its counter as the last change left it.
  if (textView->text() == text) return;
  textView->setText(text);
  wordNumLabel->setText(VQFeedbackText::counterText(base::utf16Length(text)));
}

void VQFeedbackTextViewTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  // The text view leaves 30 points at the bottom, and the counter sits in the lowest 25 of them.
  textView->setFrame({10, 5, bounds.width() - 20, bounds.height() - 30});
  wordNumLabel->setFrame({10, bounds.height() - 25, bounds.width() - 25, 20});
}

void VQFeedbackTextViewTableViewCell::textViewDidChange(ui::TextView& view) {
  // Measured before the cut, so the counter reads 0 whenever the typed text was over the limit.
  const size_t typed = base::utf16Length(view.text());
  if (typed > VQFeedbackText::kMaxUnits) view.setText(VQFeedbackText::prefixFitting(view.text()));
  wordNumLabel->setText(VQFeedbackText::counterText(typed));
  // The delegate reads the text as it is after any cut.
  if (auto listener = delegate.lock()) listener->handleTextViewChange(view);
}

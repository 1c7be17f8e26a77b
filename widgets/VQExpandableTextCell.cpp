/*
 * A table row whose text view grows with its text. The cell makes its text view on first use and
 * owns a handler that passes the text view's delegate calls back to the cell. On each change,
 * textViewDidChange reports the text, measures the new height, compares it with the height the
 * table delegate gives for the row, and only on a real difference reports it and has the table
 * re-measure. getCellHeight estimates a row's height from a string alone, with no cell. The table
 * is held weakly and is attached by expandableTextCellWithId.
 */
#include "widgets/VQExpandableTextCell.h"

#include <cmath>
#include <limits>

#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQExpandableTableViewDelegate.h"

// The text view's delegate. The cell owns it and the text view holds it weakly, so a text view
// that outlives its cell talks to nobody.
class VQExpandableTextCell::TextViewHandler : public ui::TextViewDelegate {
 public:
  explicit TextViewHandler(VQExpandableTextCell& cell) : cell_(cell) {}
  bool textViewShouldBeginEditing(ui::TextView&) override { return cell_.textViewShouldBeginEditing(); }
  void textViewDidChange(ui::TextView&) override { cell_.textViewDidChange(); }

 private:
  VQExpandableTextCell& cell_;
};

VQExpandableTextCell::VQExpandableTextCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), handler_(std::make_shared<TextViewHandler>(*this)) {
  // Called for its side effect: it makes textView_, sized from the content view, before it is
  // added.
  textView();
  contentView().addSubview(textView_);
  setShowKeyboard(true);
}

VQExpandableTextCell::~VQExpandableTextCell() = default;

void VQExpandableTextCell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  // The text view is added only when nib loading has not already put it in the content view.
  if (textView_->superviewPtr() != &contentView()) contentView().addSubview(textView_);
  setShowKeyboard(true);
}

ui::PlaceholderTextView& VQExpandableTextCell::textView() {
  if (!textView_) {
    const gfx::Rect content = contentView().bounds();
    textView_ = std::make_shared<ui::PlaceholderTextView>(
        gfx::Rect{kMargin, kMargin, content.width() - 2 * kMargin, content.height() - 2 * kMargin});
    textView_->setDelegate(handler_);
    textView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    textView_->setBackgroundColor(gfx::Color::clearColor());
    textView_->setFont(gfx::Font::systemFont(kFontSize));
    textView_->setTextContainerInset({kTextInsetVertical, 0, kTextInsetVertical, 0});
    // With scrolling off, sizeThatFits reports the whole wrapped text, so the row grows instead of
    // the text view scrolling.
    textView_->setScrollEnabled(false);
    textView_->setShowsHorizontalScrollIndicator(false);
    textView_->setShowsVerticalScrollIndicator(false);
  }
  return *textView_;
}

void VQExpandableTextCell::setShowKeyboard(bool show) {
  showKeyboard_ = show;
  textView().setUserInteractionEnabled(show);
}

bool VQExpandableTextCell::hasImage() { return imageView().image() != nullptr; }

void VQExpandableTextCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect b = contentView().bounds();
  // Beside an image the text starts at 45 instead of 5 and loses that width on the right side of
  // its frame.
  const double left = hasImage() ? kMargin + kImageWidth : kMargin;
  textView().setFrame({b.x() + left, b.y() + kMargin, b.width() - left - kMargin, b.height() - 2 * kMargin});
}

double VQExpandableTextCell::cellHeight() {
  double width = contentView().bounds().width() - 2 * kMargin;
  if (hasImage()) width -= kImageWidth;
  // An unbounded height makes the text view report the height its wrapped text needs; the margins
  // above and below add 10.
  return textView().sizeThatFits({width, std::numeric_limits<double>::infinity()}).height + 2 * kMargin;
}

double VQExpandableTextCell::getCellHeight(const std::string& text, bool isShowImage) {
  if (text.empty()) return 22;
  gfx::TextLayoutOptions options;
  // For example, a 375-point screen gives 325 points beside an image and 365 without one.
  options.maxWidth = ui::Screen::main().bounds().width() - (isShowImage ? 50 : 10);
  const double measured = gfx::TextMetrics::boundingSize(text, gfx::Font::systemFont(kFontSize), options).height;
  // A measured 37.2 rounds up to 38, and 38 + 22 = 60.
  return std::ceil(static_cast<float>(measured)) + 10 + 12;
}

void VQExpandableTextCell::setText(std::string text) {
  text_ = text;
  textView().setText(std::move(text));
  // Goes through the same path as typing, so the delegate hears text set in code too.
  textViewDidChange();
}

void VQExpandableTextCell::textViewDidChange() {
  auto table = expandableTableView_.lock();
  if (!table) return;
  // A table delegate of any other kind hears nothing. Typed text is then not copied into text_
  // either.
  auto delegate = std::dynamic_pointer_cast<VQExpandableTableViewDelegate>(table->tableDelegate());
  if (!delegate) return;
  text_ = textView().text();
  // A cell that is not (or no longer) on the table has no row: a report would land on another
  // row's value, so none goes.
  const auto indexPath = table->indexPathForCell(this);
  if (!indexPath) return;
  delegate->updatedText(*table, text_, *indexPath);

  const double newHeight = cellHeight();
  // When the delegate gives no height for the row, the table's plain rowHeight stands for the old
  // height.
  const double oldHeight = delegate->heightForRowAtIndexPath(*table, *indexPath).value_or(table->rowHeight());
  if (std::abs(newHeight - oldHeight) <= kHeightTolerance) return;
  delegate->updatedHeight(*table, newHeight, *indexPath);
  // An empty update pass makes the table take the new height.
  table->beginUpdates();
  table->endUpdates();
}

bool VQExpandableTextCell::textViewShouldBeginEditing() {
  auto table = expandableTableView_.lock();
  if (!table) return true;
  const auto indexPath = table->indexPathForCell(this);
  if (!indexPath) return true;
  // The row is scrolled to the top before the form may fill its text. Editing is allowed in every
  // case, also for a cell without a table or a row.
  table->scrollToRowAtIndexPath(*indexPath, ui::TableViewScrollPosition::Top, true);
  if (auto delegate = std::dynamic_pointer_cast<VQExpandableTableViewDelegate>(table->tableDelegate())) {
    delegate->initTextAtIndexPath(*table, *indexPath);
  }
  return true;
}

std::shared_ptr<VQExpandableTextCell> VQExpandableTextCell::expandableTextCellWithId(ui::TableView& tableView,
                                                                                    const std::string& identifier) {
  auto cell = ui::reusableCell<VQExpandableTextCell>(tableView, identifier);
  if (!cell) {
    cell = std::make_shared<VQExpandableTextCell>(ui::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  // A reused cell keeps the table it already reports to; only a cell without one is pointed at
  // this table.
  if (!cell->expandableTableView()) {
    cell->setExpandableTableView(std::static_pointer_cast<ui::TableView>(tableView.shared_from_this()));
  }
  return cell;
}

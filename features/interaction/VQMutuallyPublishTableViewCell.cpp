/*
 * A table cell holding one editable text field of a form. The cell's model carries the text and
 * the height. Each edit writes back to the model and recomputes the height with getCellHeight.
 * When that height differs from the one the table shows, the cell stores it and runs a table
 * update. The owning table, held weakly, supplies the index path passed to the delegate's
 * callbacks.
 */
#include "features/interaction/VQMutuallyPublishTableViewCell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ui/VQCommon.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Nib.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"

VQMutuallyPublishTableViewCell::VQMutuallyPublishTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kNibName) {
  textView = std::make_shared<ui::PlaceholderTextView>();
  contentView().addSubview(textView);
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}

void VQMutuallyPublishTableViewCell::registerNib() {
  ui::Nib::registerNib(kNibName, [] {
    auto cell = std::make_shared<VQMutuallyPublishTableViewCell>();
    // Styling runs after make_shared, because initPeroperty calls shared_from_this, which needs an
    // existing shared owner.
    cell->initPeroperty();
    return std::vector<std::shared_ptr<ui::View>>{cell};
  });
}

void VQMutuallyPublishTableViewCell::initPeroperty() {
  textView->setPlaceholderColor(VQColor::color999());
  textView->setFont(VQFont::describeFont());
  textView->setDelegate(std::dynamic_pointer_cast<ui::TextViewDelegate>(shared_from_this()));
}

double VQMutuallyPublishTableViewCell::getCellHeight(const VQMutuallyPublishTableViewCellModel& model) {
  double h = 0;
  if (!model.text.empty()) {
    gfx::TextLayoutOptions options;
    options.maxWidth = ui::Screen::main().bounds().width() - 30;
    h = gfx::TextMetrics::boundingSize(model.text, VQFont::describeFont(), options).height;
  }
  // The text height plus 30 points of padding, then held between defaultHeight and maxHeight. For
  // example, 41.3 rounds up to 42, giving 72, which a defaultHeight of 100 raises to 100. If
  // defaultHeight exceeds maxHeight, maxHeight wins.
  double r = std::ceil(h) + 10 + 10 + 10;
  r = std::max(r, model.defaultHeight);
  return std::min(r, model.maxHeight);
}

void VQMutuallyPublishTableViewCell::refreshCell() {
  if (!dataModel) return;
  VQCommon::configLineCellUI(*this, dataModel->cellHeight);
  // The text is set only when it differs, so refreshing the row while the user types does not
  // reset the field.
  if (textView->text() != dataModel->text) textView->setText(dataModel->text);
  textView->setPlaceholder(dataModel->placeholder);
}

void VQMutuallyPublishTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  // The height is clamped at zero for cells shorter than the 10 points of inset.
  textView->setFrame({10, 5, bounds.width() - 20, std::max(0.0, bounds.height() - 10)});
}

std::optional<ui::IndexPath> VQMutuallyPublishTableViewCell::indexPath() const {
  auto table = externalTableView.lock();
  return table ? table->indexPathForCell(this) : std::nullopt;
}

void VQMutuallyPublishTableViewCell::updateCellHeight() {
  auto table = externalTableView.lock();
  auto form = std::dynamic_pointer_cast<VQMutuallyPublishTableViewCellDelegate>(table ? table->tableDelegate() : nullptr);
  const auto path = indexPath();
  if (!dataModel || !form || !path) return;
  const double height = getCellHeight(*dataModel);
  // The row's current height is asked of the table's delegate, falling back to the model's stored
  // height.
  const double shown = form->heightForRowAtIndexPath(*table, *path).value_or(dataModel->cellHeight);
  // Differences within 0.01 skip the table update.
  if (std::abs(height - shown) <= 0.01) return;
  dataModel->cellHeight = height;
  VQCommon::configLineCellUI(*this, height);
  table->beginUpdates();
  table->endUpdates();
}

void VQMutuallyPublishTableViewCell::textViewDidBeginEditing(ui::TextView&) {
  auto table = externalTableView.lock();
  if (const auto path = indexPath(); table && path) {
    table->scrollToRowAtIndexPath(*path, ui::TableViewScrollPosition::Bottom, true);
  }
}

void VQMutuallyPublishTableViewCell::textViewDidEndEditing(ui::TextView&) {
  auto target = delegate.lock();
  if (const auto path = indexPath(); target && path) target->handleTextViewDidEndEditingWithIndexPath(*path);
}

bool VQMutuallyPublishTableViewCell::shouldChangeTextInRange(ui::TextView&, base::Range, const std::string& replacement) {
  // Only a lone newline, as the return key sends, is intercepted and turned into the delegate's
  // return handling; pasted text with newlines goes through.
  if (replacement != "\n") return true;
  if (auto target = delegate.lock()) target->handleTextViewReturnButtonClick();
  return false;
}

void VQMutuallyPublishTableViewCell::textViewDidChange(ui::TextView& view) {
  if (!dataModel) return;
  // The model is updated before updateCellHeight, which measures the model's text.
  dataModel->text = view.text();
  updateCellHeight();
  auto target = delegate.lock();
  if (const auto path = indexPath(); target && path) target->handleTextViewDidChangeWithIndexPath(*path);
}

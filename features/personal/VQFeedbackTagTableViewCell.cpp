/*
 * Lays out the feedback types as a non-scrolling grid of radio-style tag items inside one table
 * cell, three to a row, sized from the screen width. The table uses getCellHeightWithTagCount to
 * give the row room for the grid. The cell becomes the grid's data source and delegate on the
 * first refreshView. A tap is passed to the delegate as the item index, and the cell itself
 * changes no selection.
 */
#include "features/personal/VQFeedbackTagTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "features/personal/VQFeedbackTagCollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"

namespace {
double screenWidth() { return ui::Screen::main().bounds().width(); }
}  // namespace

VQFeedbackTagTableViewCell::VQFeedbackTagTableViewCell() {
  collectionView_ = std::make_shared<ui::CollectionView>(gfx::Rect{}, std::make_shared<ui::CollectionViewFlowLayout>());
  collectionView_->setBackgroundColor(gfx::Color::whiteColor());
  // The grid never scrolls, so the row height from getCellHeightWithTagCount must leave room for
  // every line of items.
  collectionView_->setScrollEnabled(false);
  collectionView_->registerCellClass<VQFeedbackTagCollectionViewCell>(VQFeedbackTagCollectionViewCell::kIdentifier);
  contentView().addSubview(collectionView_);
}

gfx::Size VQFeedbackTagTableViewCell::itemSize() {
  // Three items share the screen width less 60 points, each 3.5 times as wide as it is high; on a
  // 375-point screen an item is 105 by 30.
  const double width = (screenWidth() - 60) / 3;
  return {width, width / 3.5};
}

double VQFeedbackTagTableViewCell::getCellHeightWithTagCount(size_t count) {
  if (count == 0) return 50;
  // Lines are count / 3 rounded up, at most 3. On a 375-point screen, 7 tags give 3 lines: 2 * 15
  // + 80 + 3 * 30 = 200. With no tags the row is 50 high.
  const double rows = std::min(3.0, std::ceil(static_cast<double>(count) / 3));
  return (rows - 1) * 15 + 80 + rows * ((screenWidth() - 60) / 3 / 3.5);
}

void VQFeedbackTagTableViewCell::refreshView() {
  // Wiring happens once, on the first refresh, since shared_from_this needs the cell to be owned
  // already; later calls only reload.
  if (!wired_) {
    // The data source and delegate are this cell, known only once it is owned.
    auto me = std::static_pointer_cast<VQFeedbackTagTableViewCell>(shared_from_this());
    collectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(me));
    collectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(me));
    wired_ = true;
  }
  collectionView_->reloadData();
}

void VQFeedbackTagTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  collectionView_->setFrame(contentView().bounds());
}

std::shared_ptr<ui::CollectionViewCell> VQFeedbackTagTableViewCell::cellForItemAtIndexPath(
    ui::CollectionView& view, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQFeedbackTagCollectionViewCell>(
      view, VQFeedbackTagCollectionViewCell::kIdentifier, indexPath);
  if (!cell || indexPath.item() >= dataArray.size()) return std::make_shared<ui::CollectionViewCell>();
  const VQChannelModel& type = dataArray[indexPath.item()];
  cell->configure(type.title.value_or(""), type.isSelected);
  return cell;
}

void VQFeedbackTagTableViewCell::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  // Only the item index goes to a listener that is still alive; the listener is expected to change
  // isSelected and refresh, because this cell does neither.
  if (auto listener = delegate.lock()) listener->handleTagClick(indexPath.item());
}

/*
 * Implements the tag row. The cell hosts a chips collection view made by the post parts and serves
 * as that view's own data source and delegate, showing whatever dataArray holds. configCellData is
 * static and runs on the model before any cell is shown, storing the height the table later reads.
 * refreshView must follow each change to dataArray so the chips reload.
 */
#include "features/interaction/VQFriendCirclePostDetailTagCell.h"

#include <cmath>

#include "features/interaction/VQFriendCirclePostDetailModel.h"
#include "features/interaction/VQFriendCirclePostParts.h"

namespace Parts = VQFriendCirclePostParts;

std::shared_ptr<VQFriendCirclePostDetailTagCell> VQFriendCirclePostDetailTagCell::getInstance() {
  return std::make_shared<VQFriendCirclePostDetailTagCell>();
}

VQFriendCirclePostDetailTagCell::VQFriendCirclePostDetailTagCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kCellId) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  collectionView_ = Parts::makeChipsView();
  contentView().addSubview(collectionView_);
}

gfx::Size VQFriendCirclePostDetailTagCell::chipSize() {
  return Parts::chipSize();
}

void VQFriendCirclePostDetailTagCell::configCellData(VQFriendCirclePostDetailModel& post) {
  const size_t n = post.tagArray.size();
  // With tags, the height is the chips block plus 5, so chipsHeight 60 gives 65. With no tags the
  // height is 0 and the row collapses.
  double height = n > 0 ? Parts::chipsHeight(n) + 5 : 0;
  // The extra 5 of spacing is added only when a liker or comment row follows. ceil keeps the
  // height whole.
  if (!post.likeArray.empty() || !post.commentArray.empty()) height += 5;
  post.tagViewHeight = std::ceil(height);
}

void VQFriendCirclePostDetailTagCell::refreshView() {
  // Each refresh hands the collection view this cell as its data source and delegate.
  auto me = std::static_pointer_cast<VQFriendCirclePostDetailTagCell>(shared_from_this());
  collectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(me));
  collectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(me));
  setNeedsLayout();
  // Layout runs first so the chips view has its frame before it reloads.
  layoutIfNeeded();
  collectionView_->reloadData();
}

void VQFriendCirclePostDetailTagCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  collectionView_->setFrame({Parts::kTextLeft, 0, Parts::chipsWidth(), contentView().bounds().height()});
}

size_t VQFriendCirclePostDetailTagCell::numberOfItemsInSection(ui::CollectionView&, size_t) { return dataArray.size(); }

std::shared_ptr<ui::CollectionViewCell> VQFriendCirclePostDetailTagCell::cellForItemAtIndexPath(
    ui::CollectionView& view, const ui::IndexPath& indexPath) {
  return Parts::chipCell(view, indexPath, dataArray);
}

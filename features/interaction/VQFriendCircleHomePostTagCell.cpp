/*
 * Shows a post's tags as chips in a collection view, with the pointer shape for the
 * like-and-comment box. configCellData stores the row height computed from the tag count. The feed
 * sets dataArray and isLikeAndCommentArrayNil, then calls refreshView, which sizes the pointer and
 * the gap, makes this cell the chips' data source and delegate, lays out and reloads.
 * layoutSubviews gives the chips whatever height is left above the gap and the pointer, and draws
 * the pointer on the row's bottom edge.
 */
#include "features/interaction/VQFriendCircleHomePostTagCell.h"

#include <cmath>

#include "features/interaction/VQFriendCirclePostModel.h"
#include "features/interaction/VQFriendCirclePostParts.h"
#include "platform/gfx/Path.h"
#include "platform/ui/ShapeView.h"

namespace Parts = VQFriendCirclePostParts;

namespace {

// The chips start under the post text.
constexpr double kLeft = Parts::kTextLeft;
// Width of the pointer's base.
constexpr double kPointerWidth = 10;

}  // namespace

std::shared_ptr<VQFriendCircleHomePostTagCell> VQFriendCircleHomePostTagCell::getInstance() {
  return std::make_shared<VQFriendCircleHomePostTagCell>();
}

VQFriendCircleHomePostTagCell::VQFriendCircleHomePostTagCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kCellId) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  collectionView_ = Parts::makeChipsView();
  contentView().addSubview(collectionView_);
  triangle_ = std::make_shared<ui::ShapeView>();
  triangle_->setFillColor(gfx::Color::rgb255(243, 243, 245));
  contentView().addSubview(triangle_);
}

gfx::Size VQFriendCircleHomePostTagCell::chipSize() {
  return Parts::chipSize();
}

void VQFriendCircleHomePostTagCell::configCellData(VQFriendCirclePostModel& post) {
  const size_t n = post.tagArray.size();
  if (n == 0) {
    post.tagViewHeight = 0;
    return;
  }
  // The chips' height plus 5 above and 5 below.
  post.tagViewHeight = Parts::chipsHeight(n) + 5 + 5;
}

void VQFriendCircleHomePostTagCell::refreshView() {
  // With no likes or comments there is no box below, so the pointer is hidden and takes no height.
  if (isLikeAndCommentArrayNil) {
    triangle_->setHidden(true);
    triangleHeight_ = 0;
    spaceBetweenTagAndTriangle_ = 5;
  } else {
    triangle_->setHidden(false);
    // Without tags the gap is 0, so the pointer uses the whole short row.
    spaceBetweenTagAndTriangle_ = dataArray.empty() ? 0 : 5;
    triangleHeight_ = 5;
  }
  auto me = std::static_pointer_cast<VQFriendCircleHomePostTagCell>(shared_from_this());
  collectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(me));
  collectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(me));
  setNeedsLayout();
  // Layout is forced before reloadData so the chips view reloads at its final frame.
  layoutIfNeeded();
  collectionView_->reloadData();
}

void VQFriendCircleHomePostTagCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  const double pointerTop = bounds.height() - triangleHeight_;
  // Clamped at 0 because a short row can be lower than the pointer plus the gap. Example: a
  // 0.001-high row minus a 5-high pointer would be negative.
  const double chipsHeight = std::max(0.0, pointerTop - spaceBetweenTagAndTriangle_);
  collectionView_->setFrame({kLeft, 0, Parts::chipsWidth(), chipsHeight});
  // The pointer sits 10 in from the chips' left edge, and its bottom meets the row's bottom.
  triangle_->setFrame({kLeft + 10, pointerTop, kPointerWidth, triangleHeight_});
  // Pointing up, its base on the box.
  triangle_->setPath(gfx::Path()
                         .moveTo({0, triangleHeight_})
                         .lineTo({kPointerWidth / 2, 0})
                         .lineTo({kPointerWidth, triangleHeight_})
                         .close());
}

// The chip count comes from dataArray, which the feed copies from the post before refreshView.
size_t VQFriendCircleHomePostTagCell::numberOfItemsInSection(ui::CollectionView&, size_t) { return dataArray.size(); }

std::shared_ptr<ui::CollectionViewCell> VQFriendCircleHomePostTagCell::cellForItemAtIndexPath(
    ui::CollectionView& view, const ui::IndexPath& indexPath) {
  return Parts::chipCell(view, indexPath, dataArray);
}

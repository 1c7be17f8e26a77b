#include "features/interaction/VQFriendCircleHomePostTagCell.h"

#include <cmath>

#include "features/interaction/VQChannelCompactGridCollectionViewCell.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCirclePostModel.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

// The chips start under the post text, 65 points in.
constexpr double kLeft = 65;
constexpr double kGap = 5;

}  // namespace

std::shared_ptr<VQFriendCircleHomePostTagCell> VQFriendCircleHomePostTagCell::getInstance() {
  return std::make_shared<VQFriendCircleHomePostTagCell>();
}

VQFriendCircleHomePostTagCell::VQFriendCircleHomePostTagCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kCellId) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->itemSize = chipSize();
  layout->minimumLineSpacing = kGap;
  layout->minimumInteritemSpacing = kGap;
  layout->sectionInset = {};
  collectionView_ = std::make_shared<ui::CollectionView>(gfx::Rect{}, layout);
  collectionView_->setBackgroundColor(gfx::Color::whiteColor());
  collectionView_->setScrollEnabled(false);
  collectionView_->registerCellClass<VQChannelCompactGridCollectionViewCell>(
      VQChannelCompactGridCollectionViewCell::kReuseIdentifier);
  contentView().addSubview(collectionView_);
  triangle_ = std::make_shared<ui::ImageView>();
  triangle_->setBackgroundColor(gfx::Color::rgb255(243, 243, 245));
  contentView().addSubview(triangle_);
}

gfx::Size VQFriendCircleHomePostTagCell::chipSize() {
  const double width = (VQFriendCircleLayout::screenWidth() - 65 - 50 - 15) * 0.25;
  return {width, width / 2.333};
}

void VQFriendCircleHomePostTagCell::configCellData(VQFriendCirclePostModel& post) {
  const size_t n = post.tagArray.size();
  if (n == 0) {
    post.tagViewHeight = 0;
    return;
  }
  const double rows = std::ceil(static_cast<double>(n) / 4);
  post.tagViewHeight = (rows - 1) * kGap + 0 + rows * chipSize().height + 5 + 5;
}

void VQFriendCircleHomePostTagCell::refreshView() {
  if (isLikeAndCommentArrayNil) {
    triangle_->setHidden(true);
    triangleHeight_ = 0;
    spaceBetweenTagAndTriangle_ = 5;
  } else {
    triangle_->setHidden(false);
    spaceBetweenTagAndTriangle_ = dataArray.empty() ? 0 : 5;
    triangleHeight_ = 5;
  }
  auto me = std::static_pointer_cast<VQFriendCircleHomePostTagCell>(shared_from_this());
  collectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(me));
  collectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(me));
  setNeedsLayout();
  layoutIfNeeded();
  collectionView_->reloadData();
}

void VQFriendCircleHomePostTagCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  const double chipsHeight = std::max(0.0, bounds.height() - spaceBetweenTagAndTriangle_ - triangleHeight_);
  collectionView_->setFrame({kLeft, 0, VQFriendCircleLayout::screenWidth() - 115, chipsHeight});
  triangle_->setFrame({kLeft + 10, chipsHeight + spaceBetweenTagAndTriangle_, 10, triangleHeight_});
}

size_t VQFriendCircleHomePostTagCell::numberOfItemsInSection(ui::CollectionView&, size_t) { return dataArray.size(); }

std::shared_ptr<ui::CollectionViewCell> VQFriendCircleHomePostTagCell::cellForItemAtIndexPath(
    ui::CollectionView& view, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<VQChannelCompactGridCollectionViewCell>(
      view.dequeueReusableCell(VQChannelCompactGridCollectionViewCell::kReuseIdentifier, indexPath));
  if (!cell) return std::make_shared<ui::CollectionViewCell>();
  const size_t i = indexPath.row;
  cell->layer().cornerRadius = 3;
  cell->setClipsToBounds(true);
  cell->contentLabel()->setText(i < dataArray.size() ? dataArray[i].gridContent.value_or("") : "");
  cell->contentLabel()->setTextColor(gfx::Color::whiteColor());
  cell->setBackgroundColor(i % 2 == 0 ? gfx::Color::rgb255(233, 43, 47) : gfx::Color::rgb255(233, 116, 22));
  return cell;
}

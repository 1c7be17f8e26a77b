#include "features/interaction/VQFriendCirclePostDetailTagCell.h"

#include <cmath>

#include "features/interaction/VQChannelCompactGridCollectionViewCell.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCirclePostDetailModel.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kLeft = 65;
constexpr double kGap = 5;

}  // namespace

std::shared_ptr<VQFriendCirclePostDetailTagCell> VQFriendCirclePostDetailTagCell::getInstance() {
  return std::make_shared<VQFriendCirclePostDetailTagCell>();
}

VQFriendCirclePostDetailTagCell::VQFriendCirclePostDetailTagCell()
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
}

gfx::Size VQFriendCirclePostDetailTagCell::chipSize() {
  const double width = (VQFriendCircleLayout::screenWidth() - 65 - 50 - 15) * 0.25;
  return {width, width / 2.333};
}

void VQFriendCirclePostDetailTagCell::configCellData(VQFriendCirclePostDetailModel& post) {
  const size_t n = post.tagArray.size();
  double height = 0;
  if (n > 0) {
    const double rows = std::ceil(static_cast<double>(n) / 4);
    height = (rows - 1) * kGap + rows * chipSize().height + 5;
  }
  if (!post.likeArray.empty() || !post.commentArray.empty()) height += 5;
  post.tagViewHeight = std::ceil(height);
}

void VQFriendCirclePostDetailTagCell::refreshView() {
  auto me = std::static_pointer_cast<VQFriendCirclePostDetailTagCell>(shared_from_this());
  collectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(me));
  collectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(me));
  setNeedsLayout();
  layoutIfNeeded();
  collectionView_->reloadData();
}

void VQFriendCirclePostDetailTagCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  collectionView_->setFrame({kLeft, 0, VQFriendCircleLayout::screenWidth() - 115, contentView().bounds().height()});
}

size_t VQFriendCirclePostDetailTagCell::numberOfItemsInSection(ui::CollectionView&, size_t) { return dataArray.size(); }

std::shared_ptr<ui::CollectionViewCell> VQFriendCirclePostDetailTagCell::cellForItemAtIndexPath(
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

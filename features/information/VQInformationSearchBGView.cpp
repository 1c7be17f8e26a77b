#include "features/information/VQInformationSearchBGView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ui/theme/VQColor.h"
#include "features/information/VQInformationSearchBGViewItemCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"

using Panel = VQInformationSearchBGView;

Panel::VQInformationSearchBGView() {
  setBackgroundColor(VQColor::backgroundColor());
  line = std::make_shared<ui::ImageView>();
  line->setBackgroundColor(VQColor::borderColor());
  addSubview(line);
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->itemSize = {kItemWidth, kItemHeight};
  layout->sectionInset = {kInset, kInset, kInset, kInset};
  layout->minimumLineSpacing = kLineSpacing;
  layout->minimumInteritemSpacing = kInteritemSpacing;
  collectionView = std::make_shared<ui::CollectionView>(gfx::Rect{0, 0, 0, 0}, layout);
  collectionView->setBackgroundColor(std::nullopt);
  collectionView->registerCellClass<VQInformationSearchBGViewItemCell>(VQInformationSearchBGViewItemCell::kIdentifier);
  addSubview(collectionView);
}

void Panel::registerNib() {
  ui::Nib::registerNib(kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<Panel>()}; });
}

std::shared_ptr<Panel> Panel::getInstance() {
  auto panel = ui::Nib::first<Panel>(kNibName);
  if (panel) panel->initPeroperty();
  return panel;
}

void Panel::initPeroperty() {
  line->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi));
  auto self = sharedThis<Panel>();
  collectionView->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  collectionView->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
}

size_t Panel::columnsFor(size_t entries, double width) {
  size_t columns = 0;
  for (size_t n = 1; n <= entries; ++n) {
    const double needed = kItemWidth * n + 2 * kInset + kInteritemSpacing * (n - 1);
    if (std::floor(needed) > width) break;
    columns = n;
  }
  return columns;
}

void Panel::configViewWithData(const base::Value& entries) {
  dataArray = entries.is_array() ? entries : base::Value::array();
  const size_t count = dataArray.size();
  const size_t columns = columnsFor(count, ui::Screen::main().bounds().width());
  if (columns == 0) {
    // Nothing fits or nothing came: no grid at all.
    collectionViewWidth = 0;
    collectionViewHeight = 0;
  } else {
    const double n = static_cast<double>(columns);
    const double rows = std::ceil(static_cast<double>(count) / n);
    collectionViewWidth = std::ceil(kItemWidth * n + 2 * kInset + kInteritemSpacing * (n - 1));
    collectionViewHeight = std::ceil(kItemHeight * rows + 2 * kInset + kLineSpacing * (rows - 1));
  }
  setNeedsLayout();
  collectionView->reloadData();
}

size_t Panel::numberOfItemsInSection(ui::CollectionView&, size_t) { return dataArray.size(); }

std::shared_ptr<ui::CollectionViewCell> Panel::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                      const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQInformationSearchBGViewItemCell>(
      view, VQInformationSearchBGViewItemCell::kIdentifier, indexPath);
  if (cell && indexPath.item() < dataArray.size()) cell->refreshWithData(dataArray[indexPath.item()]);
  return cell;
}

void Panel::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  line->setFrame({0, 0, width, 1});
  // No taller than the panel: a longer grid scrolls inside it, and only what shows is made. As tall
  // as its rows, a grid of more rows than the panel holds (from 36 entries on a 375 x 667 screen, 25
  // on a 320 x 568 one) would reach past the screen's bottom and, all its rows inside its own frame,
  // never scroll: the last entries could not be seen at all.
  const double height = std::min(collectionViewHeight, std::max(0.0, bounds().height() - kGridTop));
  collectionView->setFrame({std::floor((width - collectionViewWidth) / 2), kGridTop, collectionViewWidth, height});
}

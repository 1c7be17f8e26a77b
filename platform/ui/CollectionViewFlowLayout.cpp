/*
 * Computes every item, header and footer frame in one prepare pass and answers later queries from
 * the stored frames. It works in across and along axes, so one code path serves both scroll
 * directions. Each section stacks its header, top inset, greedily filled lines of items, bottom
 * inset and footer. Insets, spacings, item sizes and header and footer sizes come from the
 * delegate when it answers, and from the layout's own properties otherwise.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"

namespace ui {

void CollectionViewFlowLayout::prepare(CollectionView& view) {
  items_.clear();
  supplementary_.clear();
  auto source = view.dataSource();
  auto delegate = view.collectionDelegate();
  const bool vertical = scrollDirection == ScrollDirection::Vertical;
  // Work in (across, along): across is the width for vertical scrolling, the height otherwise.
  const double across = vertical ? view.bounds().width() : view.bounds().height();
  // Converts an (across, along) rectangle to view coordinates, swapping the axes when scrolling
  // horizontally.
  auto flip = [vertical](double a, double b, double w, double h) {
    return vertical ? gfx::Rect{a, b, w, h} : gfx::Rect{b, a, h, w};
  };
  double along = 0;
  const size_t sections = source ? source->numberOfSectionsInCollectionView(view) : 0;
  for (size_t s = 0; s < sections; ++s) {
    const gfx::EdgeInsets in = delegate ? delegate->insetForSectionAtIndex(view, s).value_or(sectionInset) : sectionInset;
    const double lineSpacing = delegate ? delegate->minimumLineSpacingForSectionAtIndex(view, s).value_or(minimumLineSpacing)
                                        : minimumLineSpacing;
    const double itemSpacing = delegate ? delegate->minimumInteritemSpacingForSectionAtIndex(view, s)
                                              .value_or(minimumInteritemSpacing)
                                        : minimumInteritemSpacing;
    const gfx::Size header = delegate ? delegate->referenceSizeForHeaderInSection(view, s).value_or(headerReferenceSize)
                                      : headerReferenceSize;
    const gfx::Size footer = delegate ? delegate->referenceSizeForFooterInSection(view, s).value_or(footerReferenceSize)
                                      : footerReferenceSize;
    const double headerAlong = vertical ? header.height : header.width;
    // A header or footer spans the full across extent, ignoring the section insets, and is stored
    // only when its along size is positive.
    if (headerAlong > 0) supplementary_[{kSectionHeader, s}] = flip(0, along, across, headerAlong);
    along += headerAlong;

    const double startAcross = vertical ? in.left : in.top;
    const double endAcross = across - (vertical ? in.right : in.bottom);
    along += vertical ? in.top : in.left;
    const size_t count = source->numberOfItemsInSection(view, s);
    std::vector<gfx::Size> sizes;
    for (size_t i = 0; i < count; ++i) {
      gfx::Size size = delegate ? delegate->sizeForItemAtIndexPath(view, {s, i}).value_or(itemSize) : itemSize;
      // Sizes are swapped for horizontal scrolling, so .width always holds the across extent.
      sizes.push_back(vertical ? size : gfx::Size{size.height, size.width});
    }
    std::vector<gfx::Rect> frames(count);
    size_t i = 0;
    while (i < count) {
      // Gather one line.
      size_t end = i;
      double used = 0;
      while (end < count) {
        const double next = used + (end > i ? itemSpacing : 0) + sizes[end].width;
        // The first item of a line is always taken, even when it is wider than the space between
        // the insets.
        if (end > i && startAcross + next > endAcross) break;
        used = next;
        ++end;
      }
      const size_t n = end - i;
      double lineHeight = 0;
      double itemsWidth = 0;
      for (size_t k = i; k < end; ++k) {
        lineHeight = std::max(lineHeight, sizes[k].height);
        itemsWidth += sizes[k].width;
      }
      const bool last = end == count;
      // Full lines spread the leftover space between their items; the last line and single-item
      // lines use the interitem spacing. Example: across 320, insets 10 and 10, item width 90,
      // spacing 10. Three items fit (10 + 290 ≤ 310), but a fourth would reach 400. Spacing
      // becomes (300 - 270) / 2 = 15, and x runs 10, 115, 220.
      const double spacing = (!last && n > 1) ? (endAcross - startAcross - itemsWidth) / double(n - 1) : itemSpacing;
      double x = startAcross;
      for (size_t k = i; k < end; ++k) {
        // Items shorter than the line are centred in it along the scroll axis.
        frames[k] = flip(x, along + (lineHeight - sizes[k].height) / 2, sizes[k].width, sizes[k].height);
        x += sizes[k].width + spacing;
      }
      along += lineHeight;
      // Line spacing goes only between lines, never after the last one.
      if (!last) along += lineSpacing;
      i = end;
    }
    along += vertical ? in.bottom : in.right;
    const double footerAlong = vertical ? footer.height : footer.width;
    if (footerAlong > 0) supplementary_[{kSectionFooter, s}] = flip(0, along, across, footerAlong);
    along += footerAlong;
    items_.push_back(std::move(frames));
  }
  contentSize_ = vertical ? gfx::Size{across, along} : gfx::Size{along, across};
}

std::optional<gfx::Rect> CollectionViewFlowLayout::frameForItem(const IndexPath& ip) const {
  if (ip.section >= items_.size() || ip.row >= items_[ip.section].size()) return std::nullopt;
  return items_[ip.section][ip.row];
}

std::optional<gfx::Rect> CollectionViewFlowLayout::frameForSupplementary(const std::string& kind, size_t section) const {
  auto it = supplementary_.find({kind, section});
  if (it == supplementary_.end()) return std::nullopt;
  return it->second;
}

std::vector<IndexPath> CollectionViewFlowLayout::itemsInRect(const gfx::Rect& rect) const {
  std::vector<IndexPath> found;
  for (size_t s = 0; s < items_.size(); ++s) {
    for (size_t i = 0; i < items_[s].size(); ++i) {
      // Tests every item against the rectangle in turn.
      if (items_[s][i].intersects(rect)) found.push_back({s, i});
    }
  }
  return found;
}

}  // namespace ui

/*
 * Turns the flow layout's stored frames into on-screen views. ensureLayout reruns the layout only
 * after layoutValid_ is cleared by a reload, a new layout or a size change. layoutItems is reached
 * from layoutSubviews and from every content offset change. It realises the cells whose frames
 * meet the bounds, then adds, keeps or pools the section headers and footers there. Selection
 * lives in selected_ by index path, apart from which cells exist, and is pushed onto a cell when
 * it is realised, selected or deselected. Taps arrive from cells through userTappedCell and pass
 * the delegate's veto before the set changes.
 */
#include "platform/ui/CollectionView.h"

#include <stdexcept>

#include "platform/ui/ItemSelection.h"

namespace ui {

CollectionView::CollectionView(const gfx::Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame),
      layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()),
      cells_([](CollectionViewCell& cell) {
        cell.setSelected(false);
        cell.setHighlighted(false);
      }) {
  setBackgroundColor(gfx::Color::blackColor());
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
  // A null layout is ignored, so layout_ stays set.
  if (!layout) return;
  layout_ = std::move(layout);
  layoutValid_ = false;
  setNeedsLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  // The same object also becomes the scroll view's delegate. Reloading matters because the flow
  // layout reads sizes, insets and spacings from this delegate.
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
  reloadData();
}

void CollectionView::registerCellFactory(const std::string& identifier, CellFactory factory) {
  cells_.registerFactory(identifier, std::move(factory));
}

void CollectionView::registerSupplementaryFactory(const std::string& kind, const std::string& identifier,
                                                  ViewFactory factory) {
  supplementaryFactories_[kind + "/" + identifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier, const IndexPath&) {
  // Throws only when the pool gave nothing and the identifier was never registered; the index path
  // is not used.
  auto cell = cells_.dequeue(identifier);
  if (!cell && !cells_.isRegistered(identifier)) {
    throw std::invalid_argument("no cell registered for the reuse identifier \"" + identifier + "\"");
  }
  return cell;
}

std::shared_ptr<View> CollectionView::dequeueReusableSupplementaryView(const std::string& kind,
                                                                       const std::string& identifier, const IndexPath&) {
  const std::string key = kind + "/" + identifier;
  // operator[] creates an empty pool for a new key, and the most recently pooled view is handed
  // out first.
  auto& pool = supplementaryPool_[key];
  if (!pool.empty()) {
    auto view = pool.back();
    pool.pop_back();
    return view;
  }
  auto it = supplementaryFactories_.find(key);
  if (it == supplementaryFactories_.end()) {
    throw std::invalid_argument("no " + kind + " view registered for the identifier \"" + identifier + "\"");
  }
  auto view = it->second();
  // Recording the "kind/identifier" key lets layoutItems and discardVisible return the view to
  // this pool when it leaves the screen; views built without this method are never pooled.
  if (view) supplementaryIds_[view.get()] = key;
  return view;
}

void CollectionView::ensureLayout() {
  if (layoutValid_) return;
  // The flag is set before prepare, so a call back into ensureLayout while the layout queries the
  // data source and delegate returns at once instead of recursing.
  layoutValid_ = true;
  layout_->prepare(*this);
  setContentSize(layout_->contentSize());
}

void CollectionView::boundsDidChange(const gfx::Rect& old) {
  // Only a size change invalidates the frames; scrolling moves just the bounds origin and keeps
  // the layout.
  if (old.size != bounds().size) layoutValid_ = false;
  ScrollView::boundsDidChange(old);
}

void CollectionView::layoutSubviews() {
  ScrollView::layoutSubviews();
  layoutItems();
}

void CollectionView::layoutItems() {
  // A nested call, for instance through contentOffsetDidChange while the content size is set,
  // returns at once.
  if (laying_) return;
  laying_ = true;
  ensureLayout();
  auto source = dataSource_.lock();
  auto delegate = delegate_.lock();
  const gfx::Rect visibleRect = bounds();
  cells_.realise(
      layout_->itemsInRect(visibleRect), [this](const IndexPath& ip) { return *layout_->frameForItem(ip); },
      [&](const IndexPath& ip, const gfx::Rect& frame) {
        // A missing data source or a null answer still yields a plain cell, so every visible item
        // has a view.
        auto cell = source ? source->cellForItemAtIndexPath(*this, ip) : nullptr;
        if (!cell) cell = std::make_shared<CollectionViewCell>();
        cell->setFrame(frame);
        // A selected item scrolled out and back in reappears selected.
        cell->setSelected(selected_.count(ip) > 0);
        insertSubview(cell, 0);
        return cell;
      },
      [&](const IndexPath& ip, CollectionViewCell& cell) {
        if (delegate) delegate->willDisplayCell(*this, cell, ip);
      });
  // Section headers and footers inside the visible rectangle.
  std::map<std::pair<std::string, size_t>, std::shared_ptr<View>> next;
  // With no data source, no header or footer is kept, and the loop below removes every visible
  // one.
  for (size_t s = 0; source && s < layout_->numberOfSections(); ++s) {
    for (const char* kind : {CollectionViewFlowLayout::kSectionHeader, CollectionViewFlowLayout::kSectionFooter}) {
      auto frame = layout_->frameForSupplementary(kind, s);
      if (!frame || !frame->intersects(visibleRect)) continue;
      auto key = std::make_pair(std::string(kind), s);
      std::shared_ptr<View> view;
      // A view already shown for this kind and section is reused; otherwise the data source is
      // asked with the index path {section, 0}.
      if (auto it = visibleSupplementary_.find(key); it != visibleSupplementary_.end()) view = it->second;
      else view = source->viewForSupplementaryElement(*this, kind, {s, 0});
      if (!view) continue;
      view->setFrame(*frame);
      if (view->superviewPtr() != this) addSubview(view);
      next[key] = view;
    }
  }
  for (auto& [key, view] : visibleSupplementary_) {
    // Views kept under the same key stay. The others leave the hierarchy, and those made by a
    // registered factory go back to its pool.
    if (next.count(key) && next[key] == view) continue;
    view->removeFromSuperview();
    if (auto id = supplementaryIds_.find(view.get()); id != supplementaryIds_.end()) {
      supplementaryPool_[id->second].push_back(view);
    }
  }
  visibleSupplementary_ = std::move(next);
  laying_ = false;
}

void CollectionView::discardVisible() {
  // Takes every realised cell and supplementary view off screen, pooling factory-made ones as
  // layoutItems does.
  cells_.discardAll();
  for (auto& [key, view] : visibleSupplementary_) {
    view->removeFromSuperview();
    if (auto id = supplementaryIds_.find(view.get()); id != supplementaryIds_.end()) {
      supplementaryPool_[id->second].push_back(view);
    }
  }
  visibleSupplementary_.clear();
}

void CollectionView::reloadData() {
  discardVisible();
  layoutValid_ = false;
  ensureLayout();
  // Drops selections that no longer have a frame: if section 1 shrinks from 5 to 3 items, {1, 4}
  // leaves selected_.
  std::erase_if(selected_, [this](const IndexPath& ip) { return !layout_->frameForItem(ip); });
  setNeedsLayout();
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
  // Frames are recomputed and only the listed cells are discarded, so the next realise fetches
  // just those from the data source again.
  layoutValid_ = false;
  for (const auto& ip : indexPaths) cells_.discard(ip);
  layoutItems();
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
  // Updates run first, then everything is reloaded and laid out at once; the completion always
  // receives true.
  if (updates) updates();
  reloadData();
  layoutItems();
  if (completion) completion(true);
}

size_t CollectionView::numberOfSections() {
  ensureLayout();
  return layout_->numberOfSections();
}

size_t CollectionView::numberOfItemsInSection(size_t section) {
  ensureLayout();
  return layout_->numberOfItems(section);
}

std::optional<gfx::Rect> CollectionView::frameForItemAtIndexPath(const IndexPath& ip) {
  ensureLayout();
  return layout_->frameForItem(ip);
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& ip) const {
  // Runs no layout pass and finds only cells the pool currently holds, so an off-screen item gives
  // null.
  return cells_.cellAt(ip);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
  return cells_.indexPathOf(cell);
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(gfx::Point point) {
  ensureLayout();
  // Only items meeting a 1x1 rectangle at the point are tested, so a point in the spacing between
  // items gives nullopt.
  for (const auto& ip : layout_->itemsInRect({point.x, point.y, 1, 1})) {
    if (layout_->frameForItem(ip)->contains(point)) return ip;
  }
  return std::nullopt;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const { return cells_.cells(); }

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const { return cells_.indexPaths(); }

void CollectionView::selectItemAtIndexPath(std::optional<IndexPath> ip, bool animated,
                                           CollectionViewScrollPosition position) {
  if (!ip || !allowsMultiple_) {
    ItemSelection::deselectAllBut(selected_, ip, [&](const IndexPath& s) { deselectItemAtIndexPath(s, animated); });
  }
  // An empty index path only clears the selection. Selecting here neither consults the delegate
  // nor sends did-select.
  if (!ip) return;
  selected_.insert(*ip);
  if (auto cell = cellForItemAtIndexPath(*ip)) cell->setSelected(true);
  if (position != CollectionViewScrollPosition::None) scrollToItemAtIndexPath(*ip, position, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& ip, bool) {
  selected_.erase(ip);
  if (auto cell = cellForItemAtIndexPath(ip)) cell->setSelected(false);
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& ip, CollectionViewScrollPosition position, bool animated) {
  auto frame = frameForItemAtIndexPath(ip);
  if (!frame) return;
  const gfx::Rect b = bounds();
  gfx::Point o = contentOffset();
  switch (position) {
    case CollectionViewScrollPosition::Top: o.y = frame->y(); break;
    // Example: a frame from y 300 to 400 in bounds 400 high gives o.y = 350 - 200 = 150.
    case CollectionViewScrollPosition::CenteredVertically: o.y = frame->midY() - b.height() / 2; break;
    case CollectionViewScrollPosition::Bottom: o.y = frame->maxY() - b.height(); break;
    case CollectionViewScrollPosition::Left: o.x = frame->x(); break;
    case CollectionViewScrollPosition::CenteredHorizontally: o.x = frame->midX() - b.width() / 2; break;
    case CollectionViewScrollPosition::Right: o.x = frame->maxX() - b.width(); break;
    case CollectionViewScrollPosition::None:
      scrollRectToVisible(*frame, animated);
      return;
  }
  // Only one axis changes and the other keeps its current value; the result is passed through
  // clampedOffset.
  setContentOffset(clampedOffset(o), animated);
}

void CollectionView::userTappedCell(const CollectionViewCell& cell) {
  auto ip = indexPathForCell(&cell);
  // Ignores cells with no index path, taps with selection turned off, and taps while the scroll
  // view is dragging or decelerating.
  if (!ip || !allowsSelection_ || isDragging() || isDecelerating()) return;
  // A strong reference keeps this view alive while the delegate callbacks below run.
  auto keep = weak_from_this().lock();
  auto delegate = delegate_.lock();
  ItemSelection::userTapped(
      selected_, *ip, allowsMultiple_,
      [&](const IndexPath& tapped) -> std::optional<IndexPath> {
        // Returning the empty optional tells ItemSelection that the delegate vetoed the selection.
        if (delegate && !delegate->shouldSelectItemAtIndexPath(*this, tapped)) return std::nullopt;
        return tapped;
      },
      [&](const IndexPath& path) {
        deselectItemAtIndexPath(path, false);
        if (delegate) delegate->didDeselectItemAtIndexPath(*this, path);
      },
      [&](const IndexPath& path) {
        selected_.insert(path);
        if (auto c = cellForItemAtIndexPath(path)) c->setSelected(true);
        if (delegate) delegate->didSelectItemAtIndexPath(*this, path);
      });
}

std::string CollectionView::debugDetails() const {
  size_t items = 0;
  // Being const, it sums items from the last computed layout without recomputing it.
  for (size_t s = 0; s < layout_->numberOfSections(); ++s) items += layout_->numberOfItems(s);
  return ScrollView::debugDetails() + " items=" + std::to_string(items);
}

}  // namespace ui

#include "platform/ui/CollectionView.h"

#include <stdexcept>

namespace ui {

CollectionView::CollectionView(const gfx::Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {
  setBackgroundColor(gfx::Color::blackColor());
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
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
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
  reloadData();
}

void CollectionView::registerCellFactory(const std::string& identifier, CellFactory factory) {
  factories_[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryFactory(const std::string& kind, const std::string& identifier,
                                                  ViewFactory factory) {
  supplementaryFactories_[kind + "/" + identifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier, const IndexPath&) {
  auto& pool = pool_[identifier];
  if (!pool.empty()) {
    auto cell = pool.back();
    pool.pop_back();
    cell->prepareForReuse();
    return cell;
  }
  auto it = factories_.find(identifier);
  if (it == factories_.end()) throw std::invalid_argument("no cell registered for the reuse identifier \"" + identifier + "\"");
  auto cell = it->second();
  if (cell) cell->setReuseIdentifier(identifier);
  return cell;
}

std::shared_ptr<View> CollectionView::dequeueReusableSupplementaryView(const std::string& kind,
                                                                       const std::string& identifier, const IndexPath&) {
  const std::string key = kind + "/" + identifier;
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
  if (view) supplementaryIds_[view.get()] = key;
  return view;
}

void CollectionView::recycle(const std::shared_ptr<CollectionViewCell>& cell) {
  cell->removeFromSuperview();
  cell->setSelected(false);
  cell->setHighlighted(false);
  if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
}

void CollectionView::ensureLayout() {
  if (layoutValid_) return;
  layoutValid_ = true;
  layout_->prepare(*this);
  setContentSize(layout_->contentSize());
}

void CollectionView::boundsDidChange(const gfx::Rect& old) {
  if (old.size != bounds().size) layoutValid_ = false;
  ScrollView::boundsDidChange(old);
}

void CollectionView::layoutSubviews() {
  ScrollView::layoutSubviews();
  layoutItems();
}

void CollectionView::layoutItems() {
  if (laying_) return;
  laying_ = true;
  ensureLayout();
  auto source = dataSource_.lock();
  auto delegate = delegate_.lock();
  const gfx::Rect visibleRect = bounds();
  std::set<IndexPath> wanted;
  for (const auto& ip : layout_->itemsInRect(visibleRect)) wanted.insert(ip);
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (!wanted.count(it->first)) {
      recycle(it->second);
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& ip : wanted) {
    const gfx::Rect frame = *layout_->frameForItem(ip);
    if (auto it = visible_.find(ip); it != visible_.end()) {
      it->second->setFrame(frame);
      continue;
    }
    auto cell = source ? source->cellForItemAtIndexPath(*this, ip) : nullptr;
    if (!cell) cell = std::make_shared<CollectionViewCell>();
    cell->setFrame(frame);
    cell->setSelected(selected_.count(ip) > 0);
    insertSubview(cell, 0);
    visible_[ip] = cell;
    if (delegate) delegate->willDisplayCell(*this, *cell, ip);
  }
  // Section headers and footers inside the visible rectangle.
  std::map<std::pair<std::string, size_t>, std::shared_ptr<View>> next;
  for (size_t s = 0; source && s < layout_->numberOfSections(); ++s) {
    for (const char* kind : {CollectionViewFlowLayout::kSectionHeader, CollectionViewFlowLayout::kSectionFooter}) {
      auto frame = layout_->frameForSupplementary(kind, s);
      if (!frame || !frame->intersects(visibleRect)) continue;
      auto key = std::make_pair(std::string(kind), s);
      std::shared_ptr<View> view;
      if (auto it = visibleSupplementary_.find(key); it != visibleSupplementary_.end()) view = it->second;
      else view = source->viewForSupplementaryElement(*this, kind, {s, 0});
      if (!view) continue;
      view->setFrame(*frame);
      if (view->superviewPtr() != this) addSubview(view);
      next[key] = view;
    }
  }
  for (auto& [key, view] : visibleSupplementary_) {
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
  for (auto& [ip, cell] : visible_) recycle(cell);
  visible_.clear();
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
  std::erase_if(selected_, [this](const IndexPath& ip) { return !layout_->frameForItem(ip); });
  setNeedsLayout();
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
  layoutValid_ = false;
  for (const auto& ip : indexPaths) {
    if (auto it = visible_.find(ip); it != visible_.end()) {
      recycle(it->second);
      visible_.erase(it);
    }
  }
  layoutItems();
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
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
  auto it = visible_.find(ip);
  return it == visible_.end() ? nullptr : it->second;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
  for (const auto& [ip, c] : visible_) {
    if (c.get() == cell) return ip;
  }
  return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(gfx::Point point) {
  ensureLayout();
  for (const auto& ip : layout_->itemsInRect({point.x, point.y, 1, 1})) {
    if (layout_->frameForItem(ip)->contains(point)) return ip;
  }
  return std::nullopt;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
  std::vector<std::shared_ptr<CollectionViewCell>> cells;
  for (const auto& [ip, c] : visible_) cells.push_back(c);
  return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
  std::vector<IndexPath> paths;
  for (const auto& [ip, c] : visible_) paths.push_back(ip);
  return paths;
}

void CollectionView::selectItemAtIndexPath(std::optional<IndexPath> ip, bool animated,
                                           CollectionViewScrollPosition position) {
  if (!allowsMultiple_ || !ip) {
    for (auto s : std::set(selected_)) {
      if (!ip || s != *ip) deselectItemAtIndexPath(s, animated);
    }
  }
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
    case CollectionViewScrollPosition::CenteredVertically: o.y = frame->midY() - b.height() / 2; break;
    case CollectionViewScrollPosition::Bottom: o.y = frame->maxY() - b.height(); break;
    case CollectionViewScrollPosition::Left: o.x = frame->x(); break;
    case CollectionViewScrollPosition::CenteredHorizontally: o.x = frame->midX() - b.width() / 2; break;
    case CollectionViewScrollPosition::Right: o.x = frame->maxX() - b.width(); break;
    case CollectionViewScrollPosition::None:
      scrollRectToVisible(*frame, animated);
      return;
  }
  setContentOffset(clampedOffset(o), animated);
}

void CollectionView::userTappedCell(const CollectionViewCell& cell) {
  auto ip = indexPathForCell(&cell);
  if (!ip || !allowsSelection_ || isDragging() || isDecelerating()) return;
  auto keep = weak_from_this().lock();
  auto delegate = delegate_.lock();
  if (allowsMultiple_ && selected_.count(*ip)) {
    deselectItemAtIndexPath(*ip, false);
    if (delegate) delegate->didDeselectItemAtIndexPath(*this, *ip);
    return;
  }
  if (delegate && !delegate->shouldSelectItemAtIndexPath(*this, *ip)) return;
  if (!allowsMultiple_) {
    for (auto s : std::set(selected_)) {
      if (s == *ip) continue;
      deselectItemAtIndexPath(s, false);
      if (delegate) delegate->didDeselectItemAtIndexPath(*this, s);
    }
  }
  selected_.insert(*ip);
  if (auto c = cellForItemAtIndexPath(*ip)) c->setSelected(true);
  if (delegate) delegate->didSelectItemAtIndexPath(*this, *ip);
}

std::string CollectionView::debugDetails() const {
  size_t items = 0;
  for (size_t s = 0; s < layout_->numberOfSections(); ++s) items += layout_->numberOfItems(s);
  return ScrollView::debugDetails() + " items=" + std::to_string(items);
}

}  // namespace ui

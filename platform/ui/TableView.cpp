/*
 * Lays out a scrolling list of sections, each with an optional header, rows and an optional
 * footer, and realises cells only for visible rows. computeGeometry asks the data source and
 * delegate for counts, heights and section views. restack turns heights into positions and the
 * content size. With an estimated row height, measureRows asks for real heights as rows come near
 * view. layoutRows realises cells through cells_ and places headers, pinned in plain style, and
 * footers.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "platform/ui/ItemSelection.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace ui {

TableView::TableView(TableViewStyle style) : TableView(gfx::Rect{}, style) {}

TableView::TableView(const gfx::Rect& frame, TableViewStyle style)
    : ScrollView(frame), style_(style), cells_([](TableViewCell& cell) {
        cell.setSelected(false, false);
        cell.setHighlighted(false, false);
      }) {
  setAlwaysBounceVertical(true);
  setBackgroundColor(style == TableViewStyle::Grouped ? gfx::Color::rgb255(239, 239, 244) : gfx::Color::whiteColor());
  // These grouped defaults make room between sections even without header views; computeGeometry
  // gives them to grouped sections that have nothing to show.
  if (style == TableViewStyle::Grouped) {
    sectionHeaderHeight_ = 35;
    sectionFooterHeight_ = 17;
  }
}

TableView::~TableView() = default;

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  reloadData();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
  // Both setters reload, because either one changes the counts, heights and section views that
  // computeGeometry receives.
  reloadData();
}

// Marks the cached positions stale; ensureGeometry recomputes them lazily, at the latest on the
// next layout.
void TableView::invalidateGeometry() {
  geometryValid_ = false;
  setNeedsLayout();
}

void TableView::setRowHeight(double height) {
  rowHeight_ = height;
  invalidateGeometry();
}

void TableView::setSectionHeaderHeight(double height) {
  sectionHeaderHeight_ = height;
  invalidateGeometry();
}

void TableView::setSectionFooterHeight(double height) {
  sectionFooterHeight_ = height;
  invalidateGeometry();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  replaceKeptSubview(tableHeader_, std::move(view));
  invalidateGeometry();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  replaceKeptSubview(tableFooter_, std::move(view));
  invalidateGeometry();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
  replaceKeptSubview(backgroundView_, std::move(view), true);
  setNeedsLayout();
}

// --- Cells

void TableView::registerCellFactory(const std::string& identifier, CellFactory factory) {
  cells_.registerFactory(identifier, std::move(factory));
}

void TableView::registerNib(const std::string& nibName, const std::string& identifier) {
  registerCellFactory(identifier, [nibName] { return Nib::first<TableViewCell>(nibName); });
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  return cells_.dequeue(identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier, const IndexPath&) {
  auto cell = dequeueReusableCellWithIdentifier(identifier);
  // Unlike dequeueReusableCellWithIdentifier, which can return null, this form throws when the
  // cache yields no cell, as happens for an identifier never registered.
  if (!cell) throw std::invalid_argument("no cell registered for the reuse identifier \"" + identifier + "\"");
  return cell;
}

// --- Geometry

void TableView::ensureGeometry() {
  if (!geometryValid_) computeGeometry();
}

namespace {

// The title of a section's header or footer drawn by the table. A plain table centres it in its
// band; a grouped one sets a header's title just above the section's rows and a footer's just below
// them.
class SectionTitleView : public View {
 public:
  enum class Place { Centred, AboveRows, BelowRows };

  SectionTitleView(const std::string& title, double fontSize, Place place) : place_(place) {
    label_->setText(title);
    label_->setFont(gfx::Font::systemFont(fontSize));
    label_->setTextColor(gfx::Color::white(0.43, 1));
    label_->setTag(1);
    addSubview(label_);
  }

  void layoutSubviews() override {
    View::layoutSubviews();
    constexpr double kSide = 15, kGap = 6;
    const gfx::Rect b = bounds();
    const double width = std::max(0.0, b.width() - 2 * kSide);
    const double height = label_->sizeThatFits({width, 0}).height;
    const double room = std::max(0.0, b.height() - height);
    // For example, a 35-high band with a 16-high label leaves 19 of room: centred gives y 9.5,
    // above the rows 13, and below the rows 6.
    double y = room / 2;
    if (place_ == Place::AboveRows) y = std::max(0.0, room - kGap);
    if (place_ == Place::BelowRows) y = std::min(kGap, room);
    label_->setFrame({kSide, y, width, height});
  }

 private:
  Place place_;
  std::shared_ptr<Label> label_ = std::make_shared<Label>();
};

std::shared_ptr<View> sectionTitleView(const std::string& title, TableViewStyle style, bool header) {
  const bool plain = style == TableViewStyle::Plain;
  const auto place = plain ? SectionTitleView::Place::Centred
                           : (header ? SectionTitleView::Place::AboveRows : SectionTitleView::Place::BelowRows);
  auto view = std::make_shared<SectionTitleView>(title, plain ? 14 : 13, place);
  view->setBackgroundColor(plain ? gfx::Color::rgb255(247, 247, 247) : gfx::Color::clearColor());
  return view;
}

}  // namespace

void TableView::computeGeometry() {
  // Set before anything else, so a data source or delegate that queries the table from inside this
  // pass does not start computeGeometry again.
  geometryValid_ = true;
  sections_.clear();
  auto source = dataSource_.lock();
  auto delegate = delegate_.lock();
  const double width = bounds().width();
  const bool estimating = estimatedRowHeight_ > 0;
  // The table header keeps its own height and only takes the table's width; restack starts
  // everything below it.
  if (tableHeader_) tableHeader_->setFrame({0, 0, width, tableHeader_->frame().height()});
  const size_t count = source ? source->numberOfSectionsInTableView(*this) : 0;
  for (size_t s = 0; s < count; ++s) {
    Section section;
    // Header: the delegate's height, else the default when there is something to show.
    auto headerTitle = source->titleForHeaderInSection(*this, s);
    std::optional<double> headerHeight;
    if (delegate) headerHeight = delegate->heightForHeaderInSection(*this, s);
    // A view is requested only when the delegate gives no height or a positive one, so an explicit
    // 0 means no delegate header view.
    if (delegate && (!headerHeight || *headerHeight > 0)) section.headerView = delegate->viewForHeaderInSection(*this, s);
    if (!section.headerView && headerTitle) section.headerView = sectionTitleView(*headerTitle, style_, true);
    // The height is the delegate's, else the default when a view exists, else 0. A grouped section
    // with neither still gets the default, so a grouped section with no header gets 35.
    section.headerHeight = headerHeight.value_or(section.headerView ? sectionHeaderHeight_ : 0);
    if (style_ == TableViewStyle::Grouped && !headerHeight && !section.headerView) section.headerHeight = sectionHeaderHeight_;

    const size_t rows = source->numberOfRowsInSection(*this, s);
    section.rowTops.resize(rows);
    if (estimating) {
      // With an estimate, every row starts at the estimated height, and measureRows replaces it
      // with the real height as the row nears view.
      section.rowHeights.assign(rows, estimatedRowHeight_);
    } else {
      section.rowHeights.reserve(rows);
      for (size_t r = 0; r < rows; ++r) {
        std::optional<double> h = delegate ? delegate->heightForRowAtIndexPath(*this, {s, r}) : std::nullopt;
        // Negative heights clamp to 0, and indexPathsForRowsInRect never returns rows of zero
        // height.
        section.rowHeights.push_back(std::max(0.0, h.value_or(rowHeight_)));
      }
    }

    auto footerTitle = source->titleForFooterInSection(*this, s);
    std::optional<double> footerHeight;
    if (delegate) footerHeight = delegate->heightForFooterInSection(*this, s);
    if (delegate && (!footerHeight || *footerHeight > 0)) section.footerView = delegate->viewForFooterInSection(*this, s);
    if (!section.footerView && footerTitle) section.footerView = sectionTitleView(*footerTitle, style_, false);
    section.footerHeight = footerHeight.value_or(section.footerView ? sectionFooterHeight_ : 0);
    if (style_ == TableViewStyle::Grouped && !footerHeight && !section.footerView) section.footerHeight = sectionFooterHeight_;
    sections_.push_back(std::move(section));
  }
  // Without an estimate every row was measured above; with one, the rows shown now are.
  measuredTo_ = estimating ? IndexPath{0, 0} : IndexPath{sections_.size(), 0};
  restack();
  // Rows down to the bottom of the visible area are measured now, so the first screen uses real
  // heights.
  measureRows(bounds().maxY());
}

void TableView::restack() {
  const double width = bounds().width();
  // Layout starts below the table header, and each header, row band and footer begins where the
  // one before it ends; sectionsBetween relies on this having no gaps.
  double y = tableHeader_ ? tableHeader_->frame().height() : 0;
  for (Section& section : sections_) {
    section.headerTop = y;
    y += section.headerHeight;
    for (size_t r = 0; r < section.rowHeights.size(); ++r) {
      section.rowTops[r] = y;
      y += section.rowHeights[r];
    }
    section.footerTop = y;
    y += section.footerHeight;
  }
  if (tableFooter_) {
    tableFooter_->setFrame({0, y, width, tableFooter_->frame().height()});
    y += tableFooter_->frame().height();
  }
  // The content height is the sum of every band; for example, a 44 header plus one section of 35,
  // 3 rows of 44 and a 17 footer gives 228.
  setContentSize({width, y});
}

// Walks rows in order from measuredTo_, asking for real heights until a row's corrected top
// reaches maxY, or until it passes `through` when that is given. measuredTo_ only moves forward,
// so each row is asked at most once per computeGeometry.
void TableView::measureRows(double maxY, const IndexPath* through) {
  // Nothing is left to measure, which is always the case without an estimate.
  if (measuredTo_.section >= sections_.size()) return;
  auto delegate = delegate_.lock();
  double shift = 0;  // how far the heights asked so far moved the rows after them
  bool measured = false;
  while (measuredTo_.section < sections_.size()) {
    Section& section = sections_[measuredTo_.section];
    if (measuredTo_.row >= section.rowHeights.size()) {
      measuredTo_ = {measuredTo_.section + 1, 0};
      continue;
    }
    const IndexPath ip = measuredTo_;
    // Stored tops are stale by the changes made so far, and shift corrects them. With an estimate
    // of 44 and two real heights of 60, the third row's stored top of 88 is really 120.
    if (section.rowTops[ip.row] + shift >= maxY && !(through && ip <= *through)) break;
    const std::optional<double> h = delegate ? delegate->heightForRowAtIndexPath(*this, ip) : std::nullopt;
    const double height = std::max(0.0, h.value_or(rowHeight_));
    shift += height - section.rowHeights[ip.row];
    section.rowHeights[ip.row] = height;
    ++measuredTo_.row;
    measured = true;
  }
  // Positions are recomputed once after the loop rather than once per row.
  if (measured) restack();
}

size_t TableView::numberOfSections() {
  ensureGeometry();
  return sections_.size();
}

size_t TableView::numberOfRowsInSection(size_t section) {
  ensureGeometry();
  return section < sections_.size() ? sections_[section].rowTops.size() : 0;
}

gfx::Rect TableView::rectForRowAtIndexPath(const IndexPath& ip) {
  ensureGeometry();
  // Minus infinity makes the maxY test always pass, so only `through` stops the walk; rows up to
  // and including ip get real heights and the rectangle is exact.
  measureRows(-std::numeric_limits<double>::infinity(), &ip);
  // A path out of range gives an empty rectangle.
  if (ip.section >= sections_.size() || ip.row >= sections_[ip.section].rowTops.size()) return {};
  const auto& s = sections_[ip.section];
  return {0, s.rowTops[ip.row], bounds().width(), s.rowHeights[ip.row]};
}

gfx::Rect TableView::rectForSection(size_t section) {
  ensureGeometry();
  if (section >= sections_.size()) return {};
  const auto& s = sections_[section];
  return {0, s.headerTop, bounds().width(), s.footerTop + s.footerHeight - s.headerTop};
}

gfx::Rect TableView::rectForHeaderInSection(size_t section) {
  ensureGeometry();
  if (section >= sections_.size()) return {};
  return {0, sections_[section].headerTop, bounds().width(), sections_[section].headerHeight};
}

gfx::Rect TableView::rectForFooterInSection(size_t section) {
  ensureGeometry();
  if (section >= sections_.size()) return {};
  return {0, sections_[section].footerTop, bounds().width(), sections_[section].footerHeight};
}

// Tops never decrease and each item ends where the next begins, so everything before the last item
// starting at or above minY ends at or above it: the search starts one step back from upper_bound.
std::pair<size_t, size_t> TableView::sectionsBetween(double minY, double maxY) const {
  auto after = std::upper_bound(sections_.begin(), sections_.end(), minY,
                                [](double y, const Section& s) { return y < s.headerTop; });
  // With headers at 0, 100 and 300 and minY 150, upper_bound lands on 300, so the search starts at
  // the section at 100, which spans 150.
  size_t first = after == sections_.begin() ? 0 : size_t(after - sections_.begin()) - 1;
  size_t end = first;
  while (end < sections_.size() && sections_[end].headerTop < maxY) ++end;
  return {first, end};
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const gfx::Rect& rect) {
  ensureGeometry();
  // Rows down to the rectangle's bottom get real heights first, so the paths found match the final
  // positions.
  measureRows(rect.maxY());
  std::vector<IndexPath> paths;
  const double minY = rect.minY(), maxY = rect.maxY();
  const auto [firstSection, endSection] = sectionsBetween(minY, maxY);
  for (size_t s = firstSection; s < endSection; ++s) {
    const auto& sec = sections_[s];
    auto after = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), minY);
    for (size_t r = after == sec.rowTops.begin() ? 0 : size_t(after - sec.rowTops.begin()) - 1;
         r < sec.rowTops.size() && sec.rowTops[r] < maxY; ++r) {
      // The extra test drops a row that ends exactly at minY, which the one-step-back start
      // admits, and drops rows of zero height.
      if (sec.rowHeights[r] > 0 && sec.rowTops[r] + sec.rowHeights[r] > minY) paths.push_back({s, r});
    }
  }
  return paths;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(gfx::Point point) {
  // A 1×1 rectangle finds candidate rows, and the contains test then also checks the point
  // horizontally.
  for (const auto& ip : indexPathsForRowsInRect({point.x, point.y, 1, 1})) {
    if (rectForRowAtIndexPath(ip).contains(point)) return ip;
  }
  return std::nullopt;
}

// --- Realising rows

void TableView::layoutSubviews() {
  ScrollView::layoutSubviews();
  layoutRows();
}

void TableView::boundsDidChange(const gfx::Rect& old) {
  // Cached positions do not depend on the table's height or scroll position, so only a width
  // change, which changes every frame, forces a recompute.
  if (old.size.width != bounds().width()) geometryValid_ = false;
  ScrollView::boundsDidChange(old);
}

// Scrolling realises the rows that came into view.
void TableView::contentOffsetDidChange() { layoutRows(); }

void TableView::realisePendingRows() {
  // A query about visible cells first carries out the layout that reloadData or a row change left
  // pending.
  if (rowsPending_) layoutRows();
}

double TableView::headerTopShown(const Section& section, double visibleTop) const {
  if (style_ != TableViewStyle::Plain) return section.headerTop;
  const double sectionEnd = section.footerTop + section.footerHeight;
  // Plain style pins the header at the visible top, and the section's end pushes it up. For a
  // section from 100 to 400 with a 30 header, a visible top of 250 shows it at 250, and a visible
  // top of 390 shows it at 370.
  return std::max(section.headerTop, std::min(visibleTop, sectionEnd - section.headerHeight));
}

void TableView::layoutRows() {
  // Guards against starting another pass while cells and section views are being placed.
  if (laying_) return;
  laying_ = true;
  rowsPending_ = false;
  ensureGeometry();
  auto source = dataSource_.lock();
  auto delegate = delegate_.lock();
  const gfx::Rect visibleRect = bounds();
  const double width = bounds().width();
  if (backgroundView_) backgroundView_->setFrame(visibleRect);

  cells_.realise(
      indexPathsForRowsInRect(visibleRect), [this](const IndexPath& ip) { return rectForRowAtIndexPath(ip); },
      [&](const IndexPath& ip, const gfx::Rect& frame) {
        std::shared_ptr<TableViewCell> cell = source ? source->cellForRowAtIndexPath(*this, ip) : nullptr;
        // A missing cell is reported and replaced with an empty one, so layout can go on.
        if (!cell) {
          std::fprintf(stderr, "ui: the data source gave no cell for row %zu of section %zu\n", ip.row, ip.section);
          cell = std::make_shared<TableViewCell>();
        }
        cell->setFrame(frame);
        // Selection comes from selected_, because the dequeued cell may have shown another row.
        cell->setSelected(selected_.count(ip) > 0, false);
        // Cells go in at index 1 when there is a background view, else at 0, so they stay below
        // the headers and footers brought forward later in this pass.
        insertSubview(cell, backgroundView_ ? 1 : 0);
        return cell;
      },
      [&](const IndexPath& ip, TableViewCell& cell) {
        if (delegate) delegate->willDisplayCell(*this, cell, ip);
      });

  // Headers and footers over the rows; a pinned header lies within its own section's rectangle,
  // so the sections that reach into the visible rectangle hold every one that shows.
  const double visibleTop = visibleRect.minY() + contentInset().top;
  auto place = [&](std::map<size_t, std::shared_ptr<View>>& shown, bool headers) {
    std::map<size_t, std::shared_ptr<View>> next;
    const auto [firstSection, endSection] = sectionsBetween(visibleRect.minY(), visibleRect.maxY());
    for (size_t s = firstSection; s < endSection; ++s) {
      const auto& sec = sections_[s];
      const auto& view = headers ? sec.headerView : sec.footerView;
      const double top = headers ? headerTopShown(sec, visibleTop) : sec.footerTop;
      const double height = headers ? sec.headerHeight : sec.footerHeight;
      // Views of zero height or wholly outside the visible rectangle are skipped, and the loop
      // below removes any left from before.
      if (!view || height <= 0 || top >= visibleRect.maxY() || top + height <= visibleRect.minY()) continue;
      view->setFrame({0, top, width, height});
      if (view->superviewPtr() != this) addSubview(view);
      else bringSubviewToFront(view.get());
      next[s] = view;
    }
    for (auto& [s, view] : shown) {
      // A section that scrolled out, or whose view changed after a recompute, takes its old view
      // off screen.
      if (!next.count(s) || next[s] != view) view->removeFromSuperview();
    }
    shown = std::move(next);
  };
  place(visibleHeaders_, true);
  place(visibleFooters_, false);
  laying_ = false;
}

void TableView::discardVisible() {
  cells_.discardAll();
  for (auto& [s, v] : visibleHeaders_) v->removeFromSuperview();
  for (auto& [s, v] : visibleFooters_) v->removeFromSuperview();
  visibleHeaders_.clear();
  visibleFooters_.clear();
}

// --- Data

void TableView::reloadData() {
  ++reloadDataCount_;
  // Inside beginUpdates and endUpdates the reload only marks itself pending; endUpdates then
  // discards the visible views.
  if (updateDepth_ > 0) {
    pendingReload_ = true;
    return;
  }
  discardVisible();
  computeGeometry();
  // Rows that no longer exist cannot stay selected.
  std::erase_if(selected_, [this](const IndexPath& ip) {
    return ip.section >= sections_.size() || ip.row >= sections_[ip.section].rowTops.size();
  });
  // Rows are realised at the next layout, or at the first query that needs them.
  rowsPending_ = true;
  setNeedsLayout();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
  if (updateDepth_ > 0) {
    pendingReload_ = true;
    return;
  }
  computeGeometry();
  // Only the named rows lose their cells; other cells stay and move to their new frames in
  // layoutRows.
  for (const auto& ip : indexPaths) cells_.discard(ip);
  layoutRows();
}

void TableView::reloadSections(const std::set<size_t>& sections, TableViewRowAnimation animation) {
  std::vector<IndexPath> paths;
  // Only rows realised now are reloaded; off-screen rows of these sections are asked for when they
  // appear.
  for (const auto& [ip, cell] : cells_.realised()) {
    if (sections.count(ip.section)) paths.push_back(ip);
  }
  reloadRowsAtIndexPaths(paths, animation);
}

void TableView::changeRows(const std::vector<IndexPath>& inserted, const std::vector<IndexPath>& deleted) {
  // The selection follows its rows: rows after an insertion move down, after a deletion up.
  std::set<IndexPath> moved;
  for (IndexPath ip : selected_) {
    bool gone = false;
    for (const auto& d : deleted) {
      if (d == ip) gone = true;
    }
    if (gone) continue;
    size_t shift = ip.row;
    for (const auto& d : deleted) {
      if (d.section == ip.section && d.row < ip.row) --shift;
    }
    for (const auto& i : inserted) {
      // For selected row 5, deleting row 2 and inserting row 0 in the same section takes it to 4,
      // then back to 5. Deletions compare against the old row, insertions against the shifted one.
      if (i.section == ip.section && i.row <= shift) ++shift;
    }
    moved.insert({ip.section, shift});
  }
  // The selection is remapped before the deferral check below, so a batched update also moves it.
  selected_ = std::move(moved);
  const size_t sectionsBefore = sections_.size();
  std::vector<size_t> rowsBefore;
  // Row counts are taken from the old geometry so the data source's new counts can be checked
  // against them.
  for (const auto& s : sections_) rowsBefore.push_back(s.rowTops.size());
  if (updateDepth_ > 0) {
    pendingReload_ = true;
    return;
  }
  discardVisible();
  computeGeometry();
  rowsPending_ = true;
  // rowsBefore lines up with the new sections only when the section count is unchanged, so only
  // then is each count checked.
  if (sections_.size() == sectionsBefore) {
    for (size_t s = 0; s < sections_.size(); ++s) {
      long expected = long(rowsBefore[s]);
      for (const auto& i : inserted) expected += i.section == s;
      for (const auto& d : deleted) expected -= d.section == s;
      if (expected != long(sections_[s].rowTops.size())) {
        // A mismatch is only reported; the table still shows whatever counts the data source
        // gives.
        std::fprintf(stderr, "ui: section %zu has %zu rows after the update but %ld were expected\n", s,
                     sections_[s].rowTops.size(), expected);
      }
    }
  }
  setNeedsLayout();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
  changeRows(indexPaths, {});
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
  changeRows({}, indexPaths);
}

void TableView::insertSections(const std::set<size_t>&, TableViewRowAnimation) {
  // Section changes do not remap the selection; it is cleared and the whole table reloads.
  selected_.clear();
  reloadData();
}

void TableView::deleteSections(const std::set<size_t>&, TableViewRowAnimation) {
  selected_.clear();
  reloadData();
}

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
  // An unmatched endUpdates is ignored, and only the outermost one applies the batch.
  if (updateDepth_ == 0) return;
  if (--updateDepth_ > 0) return;
  // Heights are asked again; the cells on screen stay and move to their new places.
  computeGeometry();
  if (pendingReload_) {
    pendingReload_ = false;
    // A reload requested during the batch drops the cells on screen, so they are asked for again.
    discardVisible();
  }
  layoutRows();
}

// --- Visible cells

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& ip) {
  realisePendingRows();
  return cells_.cellAt(ip);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const { return cells_.indexPathOf(cell); }

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
  realisePendingRows();
  return cells_.cells();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
  realisePendingRows();
  return cells_.indexPaths();
}

std::shared_ptr<View> TableView::headerViewForSection(size_t section) {
  realisePendingRows();
  auto it = visibleHeaders_.find(section);
  return it == visibleHeaders_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::footerViewForSection(size_t section) {
  realisePendingRows();
  auto it = visibleFooters_.find(section);
  return it == visibleFooters_.end() ? nullptr : it->second;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& ip, TableViewScrollPosition position, bool animated) {
  // A path out of range leaves the offset unchanged.
  if (ip.section >= numberOfSections() || ip.row >= numberOfRowsInSection(ip.section)) return;
  const gfx::Rect r = rectForRowAtIndexPath(ip);
  const double h = bounds().height();
  gfx::Point o = contentOffset();
  switch (position) {
    case TableViewScrollPosition::Top: o.y = r.y(); break;
    case TableViewScrollPosition::Middle: o.y = r.midY() - h / 2; break;
    // A row spanning 900 to 944 in a 500-high view gives an offset of 444.
    case TableViewScrollPosition::Bottom: o.y = r.maxY() - h; break;
    case TableViewScrollPosition::None:
      // None scrolls the least: only when the row starts above the top or ends below the bottom,
      // and a fully shown row leaves the offset alone.
      if (r.y() < o.y) o.y = r.y();
      else if (r.maxY() > o.y + h) o.y = r.maxY() - h;
      break;
  }
  setContentOffset(clampedOffset(o), animated);
}

// --- Selection

void TableView::selectRowAtIndexPath(std::optional<IndexPath> ip, bool animated, TableViewScrollPosition position) {
  // With a null path, or without multiple selection, the other selected rows are passed to
  // deselectRowAtIndexPath through ItemSelection::deselectAllBut.
  if (!ip || !allowsMultiple_) {
    ItemSelection::deselectAllBut(selected_, ip, [&](const IndexPath& s) { deselectRowAtIndexPath(s, animated); });
  }
  if (!ip) return;
  selected_.insert(*ip);
  // Only a realised cell is updated here; an off-screen row picks up its selection from selected_
  // in layoutRows when it appears.
  if (auto cell = cellForRowAtIndexPath(*ip)) cell->setSelected(true, animated);
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*ip, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& ip, bool animated) {
  selected_.erase(ip);
  if (auto cell = cellForRowAtIndexPath(ip)) cell->setSelected(false, animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (selected_.empty()) return std::nullopt;
  // std::set order makes this the lowest selected path, not the most recently selected one.
  return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }

void TableView::userTappedCell(const TableViewCell& cell) {
  auto ip = indexPathForCell(&cell);
  // Taps during a drag or deceleration, or on cells that have no row here, are ignored.
  if (!ip || !allowsSelection_ || isDragging() || isDecelerating()) return;
  // Holds the table alive while the delegate callbacks below run.
  auto keep = weak_from_this().lock();
  auto delegate = delegate_.lock();
  ItemSelection::userTapped(
      selected_, *ip, allowsMultiple_,
      [&](const IndexPath& tapped) {
        // The delegate may redirect or refuse the selection; without a delegate the tapped row is
        // selected.
        return delegate ? delegate->willSelectRowAtIndexPath(*this, tapped) : std::optional(tapped);
      },
      [&](const IndexPath& path) {
        deselectRowAtIndexPath(path, false);
        if (delegate) delegate->didDeselectRowAtIndexPath(*this, path);
      },
      [&](const IndexPath& path) {
        selected_.insert(path);
        // Selects directly rather than through selectRowAtIndexPath, so nothing here deselects
        // other rows or scrolls.
        if (auto c = cellForRowAtIndexPath(path)) c->setSelected(true, false);
        if (delegate) delegate->didSelectRowAtIndexPath(*this, path);
      });
}

std::string TableView::debugDetails() const {
  size_t rows = 0;
  for (const auto& s : sections_) rows += s.rowTops.size();
  return ScrollView::debugDetails() + " sections=" + std::to_string(sections_.size()) + " rows=" + std::to_string(rows);
}

}  // namespace ui

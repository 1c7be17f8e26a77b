#pragma once
// A scrolling list of rows in sections. The data source says how many rows there are and makes the
// cells; the delegate gives heights, header and footer views and hears of selection. Cells are
// realised only for the rows inside the visible rectangle, laid out as subviews at their frames,
// and reused by identifier when they scroll off. A tap on a cell selects its row.
//
// A reload realises its rows at the next layout pass, or at once when the visible cells are asked
// for, so that they are the new ones right after reloadData. In the plain style the header of the
// section at the top stays pinned below the top inset while its rows scroll under it, until the
// end of its section pushes it up. A title the data source gives for a header or footer is centred
// in its band in the plain style; in the grouped style a header's title stands just above its
// section's rows and a footer's just below them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusableCells.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewSeparatorStyle { None, SingleLine };
enum class TableViewRowAnimation { None, Fade, Right, Left, Top, Bottom, Middle, Automatic };

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual size_t numberOfSectionsInTableView(TableView& tableView) { return 1; }
  virtual size_t numberOfRowsInSection(TableView& tableView, size_t section) = 0;
  virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;
  virtual std::optional<std::string> titleForHeaderInSection(TableView& tableView, size_t section) { return {}; }
  virtual std::optional<std::string> titleForFooterInSection(TableView& tableView, size_t section) { return {}; }
};

// Optional answers: nothing means "not answered" and the table's own value applies.
class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual std::optional<double> heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) { return {}; }
  virtual std::optional<double> heightForHeaderInSection(TableView& tableView, size_t section) { return {}; }
  virtual std::optional<double> heightForFooterInSection(TableView& tableView, size_t section) { return {}; }
  virtual std::shared_ptr<View> viewForHeaderInSection(TableView& tableView, size_t section) { return nullptr; }
  virtual std::shared_ptr<View> viewForFooterInSection(TableView& tableView, size_t section) { return nullptr; }
  virtual void willDisplayCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) {}
  virtual bool shouldHighlightRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) { return true; }
  // Another row may be chosen, or none.
  virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    return indexPath;
  }
  virtual void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {}
  virtual void didDeselectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {}
};

class TableView : public ScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;

  explicit TableView(TableViewStyle style = TableViewStyle::Plain);
  TableView(const gfx::Rect& frame, TableViewStyle style);
  ~TableView() override;

  TableViewStyle style() const { return style_; }
  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
  std::shared_ptr<TableViewDelegate> tableDelegate() const { return delegate_.lock(); }

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double height);
  double sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(double height);
  // Above 0, a row's height is asked only once the row is shown or asked about (its rectangle, the
  // rows in a rectangle), rows in order from the first: the rows up to the visible ones stand where
  // their own heights put them, and only the content size counts the rows further down at the
  // estimate. Setting it measures the table again.
  double estimatedRowHeight() const { return estimatedRowHeight_; }
  void setEstimatedRowHeight(double height) {
    estimatedRowHeight_ = height;
    invalidateGeometry();
  }
  TableViewSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewSeparatorStyle style) { separatorStyle_ = style; setNeedsDisplay(); }
  gfx::Color separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const gfx::Color& color) { separatorColor_ = color; }
  gfx::EdgeInsets separatorInset() const { return separatorInset_; }
  void setSeparatorInset(gfx::EdgeInsets inset) { separatorInset_ = inset; }
  std::shared_ptr<View> tableHeaderView() const { return tableHeader_; }
  void setTableHeaderView(std::shared_ptr<View> view);
  std::shared_ptr<View> tableFooterView() const { return tableFooter_; }
  void setTableFooterView(std::shared_ptr<View> view);
  std::shared_ptr<View> backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool allowsMultipleSelection() const { return allowsMultiple_; }
  void setAllowsMultipleSelection(bool allows) { allowsMultiple_ = allows; }
  bool isEditing() const { return editing_; }
  void setEditing(bool editing, bool animated = false) { editing_ = editing; }

  // --- Cells.
  void registerCellFactory(const std::string& identifier, CellFactory factory);
  template <typename T>
  void registerCellClass(const std::string& identifier) {
    registerCellFactory(identifier, [] { return std::make_shared<T>(); });
  }
  // The first top-level object of the nib, which must be a cell.
  void registerNib(const std::string& nibName, const std::string& identifier);
  // A reusable cell, else a new one from the registration, else null.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  // As above, but the identifier must be registered (std::invalid_argument otherwise).
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& indexPath);

  // --- Data.
  void reloadData();
  // Calls of reloadData so far, so that tests can tell how often a screen rebuilds the whole table.
  int reloadDataCount() const { return reloadDataCount_; }
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  void reloadSections(const std::set<size_t>& sections, TableViewRowAnimation animation);
  void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  void insertSections(const std::set<size_t>& sections, TableViewRowAnimation animation);
  void deleteSections(const std::set<size_t>& sections, TableViewRowAnimation animation);
  // Changes between the two are applied together at the end; heights are asked again.
  void beginUpdates();
  void endUpdates();

  size_t numberOfSections();
  size_t numberOfRowsInSection(size_t section);

  // --- Geometry, in content coordinates.
  gfx::Rect rectForRowAtIndexPath(const IndexPath& indexPath);
  gfx::Rect rectForSection(size_t section);
  gfx::Rect rectForHeaderInSection(size_t section);
  gfx::Rect rectForFooterInSection(size_t section);
  std::optional<IndexPath> indexPathForRowAtPoint(gfx::Point point);
  std::vector<IndexPath> indexPathsForRowsInRect(const gfx::Rect& rect);

  // --- Visible cells (the rows of a pending reload realised first).
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
  std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
  std::vector<std::shared_ptr<TableViewCell>> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleRows();
  // Where the header or footer is shown now (a pinned header included).
  std::shared_ptr<View> headerViewForSection(size_t section);
  std::shared_ptr<View> footerViewForSection(size_t section);

  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

  // --- Selection. Selecting in code asks and tells the delegate nothing.
  void selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
  std::optional<IndexPath> indexPathForSelectedRow() const;
  std::vector<IndexPath> indexPathsForSelectedRows() const;
  // A tap on a cell (from the cell's touch handling, or the driver).
  void userTappedCell(const TableViewCell& cell);

  void layoutSubviews() override;
  void setContentSize(gfx::Size size) override { ScrollView::setContentSize(size); }
  std::string debugDetails() const override;

 protected:
  void contentOffsetDidChange() override;
  void boundsDidChange(const gfx::Rect& oldBounds) override;

 private:
  // Row tops are cumulative, so that the rows of any span are found by binary search: a scroll step
  // costs the rows on screen, not the rows of the table.
  struct Section {
    double headerTop = 0, headerHeight = 0;
    std::vector<double> rowTops, rowHeights;
    double footerTop = 0, footerHeight = 0;
    std::shared_ptr<View> headerView, footerView;
  };
  // The sections that may reach into [minY, maxY), as [first, end).
  std::pair<size_t, size_t> sectionsBetween(double minY, double maxY) const;
  void ensureGeometry();
  // Heights or the table's header/footer changed: measured again at the next layout.
  void invalidateGeometry();
  void computeGeometry();
  // With an estimated row height: asks the heights of the rows not measured yet, in order, while a
  // row starts above maxY or is not after `through`; then stacks the table again.
  void measureRows(double maxY, const IndexPath* through = nullptr);
  // Row, header and footer tops, the table's footer and the content size from the heights known.
  void restack();
  void layoutRows();
  // A reload's rows are not on screen yet: realise them now.
  void realisePendingRows();
  // Where a section's header is drawn: in the plain style pinned below the top inset while its
  // section runs under it.
  double headerTopShown(const Section& section, double visibleTop) const;
  void discardVisible();
  void changeRows(const std::vector<IndexPath>& inserted, const std::vector<IndexPath>& deleted);

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> delegate_;
  double rowHeight_ = 44;
  double sectionHeaderHeight_ = 22;
  double sectionFooterHeight_ = 22;
  double estimatedRowHeight_ = 0;
  TableViewSeparatorStyle separatorStyle_ = TableViewSeparatorStyle::SingleLine;
  gfx::Color separatorColor_ = gfx::Color::rgb255(200, 199, 204);
  gfx::EdgeInsets separatorInset_{0, 15, 0, 0};
  std::shared_ptr<View> tableHeader_;
  std::shared_ptr<View> tableFooter_;
  std::shared_ptr<View> backgroundView_;
  bool allowsSelection_ = true;
  bool allowsMultiple_ = false;
  bool editing_ = false;
  int updateDepth_ = 0;
  bool pendingReload_ = false;
  int reloadDataCount_ = 0;

  bool geometryValid_ = false;
  // With an estimated row height, the first row whose height was not asked yet.
  IndexPath measuredTo_{0, 0};
  std::vector<Section> sections_;
  ReusableCells<TableViewCell> cells_;
  std::map<size_t, std::shared_ptr<View>> visibleHeaders_;
  std::map<size_t, std::shared_ptr<View>> visibleFooters_;
  std::set<IndexPath> selected_;
  bool laying_ = false;
  bool rowsPending_ = false;
};

}  // namespace ui

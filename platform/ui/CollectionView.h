/*
 * CollectionView asks its flow layout to turn the data source's counts and the delegate's sizes
 * into frames. It then realises views only for frames meeting the visible rectangle, using the
 * data source's cells and header/footer views. Cells are pooled through ReusableCells, and
 * supplementary views through per-"kind/identifier" pools filled from registered factories.
 * Selection is a set of index paths that outlives the cells showing it.
 */
#pragma once
// A scrolling grid of items laid out by a flow layout. As with tables, the data source makes the
// cells, only the items inside the visible rectangle are realised as subviews, cells and section
// headers/footers are reused by identifier, and a tap on a cell selects its item.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusableCells.h"
#include "platform/ui/ScrollView.h"

namespace ui {

class CollectionView;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  // Gives one section unless overridden.
  virtual size_t numberOfSectionsInCollectionView(CollectionView& view) { return 1; }
  virtual size_t numberOfItemsInSection(CollectionView& view, size_t section) = 0;
  // Called only for items entering the visible rectangle; a null answer makes the collection view
  // use a plain cell.
  virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) = 0;
  // Headers and footers (kinds of CollectionViewFlowLayout).
  virtual std::shared_ptr<View> viewForSupplementaryElement(CollectionView& view, const std::string& kind,
                                                            const IndexPath& indexPath) {
    // Returns null by default, so no header or footer views are shown.
    return nullptr;
  }
};

// Selection and display, plus the flow layout's optional per-item and per-section answers.
class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  // Returning false vetoes the selection a tap would make; selectItemAtIndexPath does not ask.
  virtual bool shouldSelectItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) { return true; }
  virtual void didSelectItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) {}
  virtual void didDeselectItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) {}
  virtual void willDisplayCell(CollectionView& view, CollectionViewCell& cell, const IndexPath& indexPath) {}
  // An empty answer makes the flow layout use its own property for that item or section.
  virtual std::optional<gfx::Size> sizeForItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) { return {}; }
  virtual std::optional<gfx::EdgeInsets> insetForSectionAtIndex(CollectionView& view, size_t section) { return {}; }
  virtual std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& view, size_t section) { return {}; }
  virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView& view, size_t section) {
    return {};
  }
  virtual std::optional<gfx::Size> referenceSizeForHeaderInSection(CollectionView& view, size_t section) { return {}; }
  virtual std::optional<gfx::Size> referenceSizeForFooterInSection(CollectionView& view, size_t section) { return {}; }
};

// None scrolls only enough to show the item. Each other value sets one offset axis to align the
// item's edge or centre.
enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

class CollectionView : public ScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
  using ViewFactory = std::function<std::shared_ptr<View>()>;

  CollectionView(const gfx::Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout);

  CollectionViewFlowLayout& collectionViewLayout() const { return *layout_; }
  void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);
  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
  std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return delegate_.lock(); }
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool allowsMultipleSelection() const { return allowsMultiple_; }
  void setAllowsMultipleSelection(bool allows) { allowsMultiple_ = allows; }

  void registerCellFactory(const std::string& identifier, CellFactory factory);
  template <typename T>
  void registerCellClass(const std::string& identifier) {
    // Registers a factory that builds a T with its default constructor.
    registerCellFactory(identifier, [] { return std::make_shared<T>(); });
  }
  void registerSupplementaryFactory(const std::string& kind, const std::string& identifier, ViewFactory factory);
  // The identifier must be registered (std::invalid_argument otherwise).
  std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& indexPath);
  std::shared_ptr<View> dequeueReusableSupplementaryView(const std::string& kind, const std::string& identifier,
                                                         const IndexPath& indexPath);

  void reloadData();
  void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
  // Insertions and deletions are not tracked one by one: either call reloads everything and
  // ignores the index paths.
  void insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) { reloadData(); }
  void deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths) { reloadData(); }
  void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

  // These are non-const because the layout is recomputed first when stale.
  size_t numberOfSections();
  size_t numberOfItemsInSection(size_t section);
  std::optional<gfx::Rect> frameForItemAtIndexPath(const IndexPath& indexPath);
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath) const;
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
  std::optional<IndexPath> indexPathForItemAtPoint(gfx::Point point);
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleItems() const;

  void selectItemAtIndexPath(std::optional<IndexPath> indexPath, bool animated, CollectionViewScrollPosition position);
  void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);
  std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
  void scrollToItemAtIndexPath(const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated);
  void userTappedCell(const CollectionViewCell& cell);

  void layoutSubviews() override;
  std::string debugDetails() const override;

 protected:
  // Every scroll realises the items that entered the visible rectangle.
  void contentOffsetDidChange() override { layoutItems(); }
  void boundsDidChange(const gfx::Rect& oldBounds) override;

 private:
  void ensureLayout();
  void layoutItems();
  void discardVisible();

  std::shared_ptr<CollectionViewFlowLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> delegate_;
  bool allowsSelection_ = true;
  bool allowsMultiple_ = false;
  // Cleared when frames may be stale; ensureLayout rebuilds them and sets it again.
  bool layoutValid_ = false;
  // Guards layoutItems against being re-entered.
  bool laying_ = false;
  ReusableCells<CollectionViewCell> cells_;
  // Maps each shown header and footer by (kind, section).
  std::map<std::pair<std::string, size_t>, std::shared_ptr<View>> visibleSupplementary_;
  // Holds idle factory-made supplementary views, keyed by "kind/identifier".
  std::map<std::string, std::vector<std::shared_ptr<View>>> supplementaryPool_;
  std::map<std::string, ViewFactory> supplementaryFactories_;
  // Records the "kind/identifier" key of each factory-made view, looked up when the view leaves
  // the screen.
  std::map<const View*, std::string> supplementaryIds_;
  // Keeps selected index paths whether or not their cells exist; reloadData drops paths that lose
  // their frame.
  std::set<IndexPath> selected_;
};

}  // namespace ui

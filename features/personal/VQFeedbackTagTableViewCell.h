/*
 * Declares the row that lays the feedback types out in a collection view: the cell is that
 * collection view's data source and delegate, so item count, size, insets and spacing all come
 * from the members below. The controller fills `dataArray` and `delegate` and then calls
 * `refreshView`, and a tap on an item reaches `didSelectItemAtIndexPath`.
 */
#pragma once
// The feedback form's row of types: three to a line, the chosen one marked; a tap tells the delegate.
#include <memory>
#include <vector>

#include "features/shared/VQChannelModel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"

class VQFeedbackTagTableViewCellDelegate {
 public:
  virtual ~VQFeedbackTagTableViewCellDelegate() = default;
  // The default does nothing, so a listener that does not override it loses the tap.
  virtual void handleTagClick(size_t index) {}
};

class VQFeedbackTagTableViewCell : public ui::TableViewCell,
                                   public ui::CollectionViewDataSource,
                                   public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kIdentifier = "VQFeedbackTagTableViewCell";

  VQFeedbackTagTableViewCell();
  // The row's height for that many types; it grows to three lines at most.
  static double getCellHeightWithTagCount(size_t count);
  static gfx::Size itemSize();

  // Held weakly, so the cell never keeps its listener alive; a listener that has gone hears no
  // taps.
  std::weak_ptr<VQFeedbackTagTableViewCellDelegate> delegate;
  // The cell's own copy of the types and their marks, set before each `refreshView`; the item
  // count is its size.
  std::vector<VQChannelModel> dataArray;

  void refreshView();
  void layoutSubviews() override;
  const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

  size_t numberOfItemsInSection(ui::CollectionView& view, size_t section) override { return dataArray.size(); }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& indexPath) override;
  // Every item has the same size, whatever its text.
  std::optional<gfx::Size> sizeForItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& indexPath) override {
    return itemSize();
  }
  std::optional<gfx::EdgeInsets> insetForSectionAtIndex(ui::CollectionView& view, size_t section) override {
    // A 15-point margin all round and 15 points between items and lines, which the height from
    // `getCellHeightWithTagCount` has to allow for.
    return gfx::EdgeInsets{15, 15, 15, 15};
  }
  std::optional<double> minimumLineSpacingForSectionAtIndex(ui::CollectionView& view, size_t section) override {
    return 15;
  }
  std::optional<double> minimumInteritemSpacingForSectionAtIndex(ui::CollectionView& view, size_t section) override {
    return 15;
  }

 private:
  std::shared_ptr<ui::CollectionView> collectionView_;
  bool wired_ = false;
};

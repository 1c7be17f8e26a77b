/*
 * Declares the tag row cell, which is both a table cell and the data source and delegate of its
 * own chips view. A caller fills dataArray and then calls refreshView. The static configCellData
 * sizes the row on the model before the cell is used.
 */
#pragma once
// Row 0 of a post's detail: its tags as coloured chips, four to a line. Taps on chips do nothing.
#include <memory>
#include <vector>

#include "features/interaction/VQChannelCompactGridModel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"

struct VQFriendCirclePostDetailModel;

class VQFriendCirclePostDetailTagCell : public ui::TableViewCell,
                                        public ui::CollectionViewDataSource,
                                        public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kCellId = "VQFriendCirclePostDetailTagCell";
  static const char* getCellId() { return kCellId; }
  static std::shared_ptr<VQFriendCirclePostDetailTagCell> getInstance();

  VQFriendCirclePostDetailTagCell();
  static gfx::Size chipSize();
  // Sets the post's tagViewHeight.
  static void configCellData(VQFriendCirclePostDetailModel& post);

  // The row index is kept in the view's tag.
  void initIndex(int index) { setTag(index); }
  // The table copies the post's tags in here each time row 0 is handed out.
  std::vector<VQChannelCompactGridModel> dataArray;
  void refreshView();

  const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

  size_t numberOfItemsInSection(ui::CollectionView& view, size_t section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& indexPath) override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::CollectionView> collectionView_;
};

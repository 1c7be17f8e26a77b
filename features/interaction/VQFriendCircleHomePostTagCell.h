#pragma once
// The tag row under a post card: the post's tags as chips, four to a line, and the small pointer
// above the like-and-comment box. Its height is laid out once per post (configCellData). The
// pointer stands on the row's bottom edge, right over the box: a row without tags is too short for
// it, and the pointer then rises over the bottom of the card above rather than into the box.
#include <memory>
#include <vector>

#include "features/interaction/VQChannelCompactGridModel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ShapeView;
}
struct VQFriendCirclePostModel;

class VQFriendCircleHomePostTagCell : public ui::TableViewCell,
                                      public ui::CollectionViewDataSource,
                                      public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kCellId = "VQFriendCircleHomePostTagCell";
  static const char* getCellId() { return kCellId; }
  static std::shared_ptr<VQFriendCircleHomePostTagCell> getInstance();

  VQFriendCircleHomePostTagCell();
  // The chip size: (W - 130) / 4 wide, that width / 2.333 high.
  static gfx::Size chipSize();
  // Sets the post's tagViewHeight.
  static void configCellData(VQFriendCirclePostModel& post);

  void initIndex(int index) { setTag(index); }
  std::vector<VQChannelCompactGridModel> dataArray;
  bool isLikeAndCommentArrayNil = false;
  void refreshView();

  const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<ui::ShapeView>& likeAndCommentTriangleBgView() const { return triangle_; }

  size_t numberOfItemsInSection(ui::CollectionView& view, size_t section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& indexPath) override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::CollectionView> collectionView_;
  std::shared_ptr<ui::ShapeView> triangle_;
  double triangleHeight_ = 5;
  double spaceBetweenTagAndTriangle_ = 5;
};

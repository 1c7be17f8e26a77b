#pragma once
// The hot-entry panel of the search screen: a grid of icons with names, as many columns as fit the
// screen, centred under a decorative line; a grid taller than the panel scrolls within it. Loaded
// from the nib of the same name.
#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
}

class VQInformationSearchBGView : public ui::View,
                                  public ui::CollectionViewDataSource,
                                  public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kNibName = "VQInformationSearchBGView";
  static constexpr double kItemWidth = 40;
  static constexpr double kItemHeight = 60;
  static constexpr double kInset = 15;
  static constexpr double kLineSpacing = 15;
  static constexpr double kInteritemSpacing = 30;
  static constexpr double kGridTop = 20;

  VQInformationSearchBGView();

  static void registerNib();
  // The nib's first object, made ready (initPeroperty); none when the nib yields nothing.
  static std::shared_ptr<VQInformationSearchBGView> getInstance();

  std::shared_ptr<ui::ImageView> line;
  std::shared_ptr<ui::CollectionView> collectionView;
  // The grid's size, set from the data (its frame is no taller than the panel).
  double collectionViewWidth = 0;
  double collectionViewHeight = 0;
  base::Value dataArray = base::Value::array();

  // Turns the line over and connects the grid.
  void initPeroperty();
  // Sizes the grid for the entries (array of {"icon", "name"}) and shows them.
  void configViewWithData(const base::Value& entries);

  // The grid's columns for a number of entries in a width: the most that fit, one per entry at most.
  static size_t columnsFor(size_t entries, double width);

  size_t numberOfItemsInSection(ui::CollectionView& view, size_t section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& indexPath) override;
  void layoutSubviews() override;
};

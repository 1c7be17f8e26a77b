#pragma once
// The container of one level of the grid editor: chips in a fixed grid of four columns, a green slot
// background (tag 10000) under every movable chip, and the height the chips need.
#include <memory>
#include <vector>

#include "features/interaction/VQChannelCompactGrid.h"
#include "platform/gfx/Geometry.h"

namespace ui {
class ImageView;
}

// Where chip p of a level sits on a screen of the given width.
struct VQChannelGridGeometry {
  static constexpr int kColumns = 4;
  static constexpr double kEdge = 15;
  static constexpr double kGap = 20;

  explicit VQChannelGridGeometry(double screenWidth, int columns = kColumns);
  gfx::Size chipSize() const { return {width_, height_}; }
  gfx::Rect frameAt(size_t position) const;
  double heightFor(size_t count) const;

 private:
  int columns_;
  double width_;
  double height_;
};

class VQChannelGridsView : public ui::View {
 public:
  static constexpr int kSlotBackgroundTag = 10000;

  VQChannelGridsView();
  explicit VQChannelGridsView(const gfx::Rect& frame);
  void awakeFromNib() override;

  static double getGridsViewHeight(const std::vector<VQChannelCompactGridModel>& models);
  std::vector<std::shared_ptr<VQChannelCompactGrid>> creatGridsWithData(
      const std::vector<VQChannelCompactGridModel>& models, const std::weak_ptr<VQChannelCompactGridDelegate>& delegate);
  std::vector<std::shared_ptr<ui::ImageView>> creatGridsBGWithData(const std::vector<VQChannelCompactGridModel>& models);
  void makeGridBGHiden(bool hidden);

 private:
  void initialize() {}
};

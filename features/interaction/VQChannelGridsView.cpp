/*
 * Turns a level's models into chips and green slot backgrounds laid out on a four-column grid, and
 * gives the height that grid needs. VQChannelGridGeometry turns a position into a frame and a
 * count into a height, and every method here rebuilds it from the screen width. The two creat
 * methods each clear only their own kind of subview, so chips and slots can be rebuilt apart.
 * Slots are added when their creat method runs, so their stacking order against the chips depends
 * on which ran last.
 */
#include "features/interaction/VQChannelGridsView.h"

#include <algorithm>

#include "features/interaction/VQFriendCircleLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

using VQFriendCircleLayout::ceil32;

VQChannelGridGeometry::VQChannelGridGeometry(double screenWidth, int columns)
    // A grid always has a column: a zero or negative count would divide the rows by nothing.
    : columns_(std::max(1, columns)),
      width_(ceil32((screenWidth - 90) * 0.25)),
      height_(ceil32(width_ / 2.333)) {}

// Fills the grid row by row. Position 5 with four columns is row 1, column 1, at x = 15 + (width +
// 20) and y = 15 + (height + 20).
gfx::Rect VQChannelGridGeometry::frameAt(size_t position) const {
  const size_t columns = static_cast<size_t>(columns_);
  const double row = static_cast<double>(position / columns);
  const double column = static_cast<double>(position % columns);
  return {kEdge + column * (width_ + kGap), kEdge + row * (height_ + kGap), width_, height_};
}

// Rounds the rows up and counts gaps only between rows. Five chips make 2 rows: 2 * height + 20 +
// 30.
double VQChannelGridGeometry::heightFor(size_t count) const {
  if (count == 0) return 0;
  const size_t columns = static_cast<size_t>(columns_);
  const double rows = static_cast<double>((count + columns - 1) / columns);
  return rows * height_ + (rows - 1) * kGap + 2 * kEdge;
}

VQChannelGridsView::VQChannelGridsView() { initialize(); }

VQChannelGridsView::VQChannelGridsView(const gfx::Rect& frame) : ui::View(frame) { initialize(); }

void VQChannelGridsView::awakeFromNib() {
  ui::View::awakeFromNib();
  initialize();
}

// Always uses the default four columns, matching the frames the creat methods give.
double VQChannelGridsView::getGridsViewHeight(const std::vector<VQChannelCompactGridModel>& models) {
  return VQChannelGridGeometry(VQFriendCircleLayout::screenWidth()).heightFor(models.size());
}

std::vector<std::shared_ptr<VQChannelCompactGrid>> VQChannelGridsView::creatGridsWithData(
    const std::vector<VQChannelCompactGridModel>& models, const std::weak_ptr<VQChannelCompactGridDelegate>& delegate) {
  // Iterates over a copy because removeFromSuperview changes subviews() during the loop. Slot
  // backgrounds are left in place.
  for (const auto& subview : std::vector(subviews())) {
    if (std::dynamic_pointer_cast<VQChannelCompactGrid>(subview)) subview->removeFromSuperview();
  }
  const VQChannelGridGeometry geometry(VQFriendCircleLayout::screenWidth());
  std::vector<std::shared_ptr<VQChannelCompactGrid>> chips;
  for (size_t p = 0; p < models.size(); ++p) {
    auto chip = VQChannelCompactGrid::getInstance();
    chip->setFrame(geometry.frameAt(p));
    // Delegate and model are set before refreshView, so the chip draws its own data. Chips come
    // back in model order.
    chip->delegate = delegate;
    addSubview(chip);
    chip->dataModel = models[p];
    chip->initIndex(static_cast<int>(p));
    chip->refreshView();
    chips.push_back(std::move(chip));
  }
  return chips;
}

std::vector<std::shared_ptr<ui::ImageView>> VQChannelGridsView::creatGridsBGWithData(
    const std::vector<VQChannelCompactGridModel>& models) {
  for (const auto& subview : std::vector(subviews())) {
    if (subview->tag() == kSlotBackgroundTag) subview->removeFromSuperview();
  }
  const VQChannelGridGeometry geometry(VQFriendCircleLayout::screenWidth());
  std::vector<std::shared_ptr<ui::ImageView>> slots;
  for (size_t p = 0; p < models.size(); ++p) {
    // Models of gridType "2" get no slot, but later slots still use frameAt(p), so they stay under
    // their chips. The returned vector is then shorter than models, and its indexes are not model
    // positions.
    if (models[p].gridType == std::string("2")) continue;
    auto slot = std::make_shared<ui::ImageView>();
    slot->setFrame(geometry.frameAt(p));
    slot->setBackgroundColor(gfx::Color::greenColor());
    // Rounded like the chip above it, so no corner shows while the chip is in place.
    slot->layer().cornerRadius = VQChannelCompactGrid::kCornerRadius;
    slot->setTag(kSlotBackgroundTag);
    addSubview(slot);
    slots.push_back(std::move(slot));
  }
  return slots;
}

// Shows or hides every slot in the view at once, whatever level or index it belongs to.
void VQChannelGridsView::makeGridBGHiden(bool hidden) {
  for (const auto& subview : subviews()) {
    if (subview->tag() == kSlotBackgroundTag) subview->setHidden(hidden);
  }
}

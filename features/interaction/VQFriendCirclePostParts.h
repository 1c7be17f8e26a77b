#pragma once
// What the feed's post card and the post's own detail draw alike: the text folded at five lines when
// it runs to nine or more, the picture grid (one scaled picture, or up to nine squares three to a row,
// four as two by two), the video's still and the tag chips, four
// to a line. Each screen keeps its own rounding, spacing and taps; these only measure and build.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/interaction/VQChannelCompactGridModel.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextLayout.h"

namespace ui {
class CollectionView;
class CollectionViewCell;
struct IndexPath;
class ImageView;
class View;
}  // namespace ui
struct VQFriendCircleWebImageModel;

namespace VQFriendCirclePostParts {

// The text starts right of the 40-point avatar.
inline constexpr double kTextLeft = 65;
// From this many lines on the text is folded, to kFoldedRows, behind a "全文" button.
inline constexpr size_t kFoldRows = 9;
inline constexpr size_t kFoldedRows = 5;
// The tag given to the video's still, which a kept video must survive.
inline constexpr int kVideoCoverTag = 2000;

// --- Text ----------------------------------------------------------------------------------------

struct Text {
  std::optional<ui::RichText> attributed;
  std::shared_ptr<const ui::RichTextLayout> layout;
  size_t rows = 0;
  double realHeight = 0;   // all of it
  double limitHeight = 0;  // folded
  bool folds() const { return rows >= kFoldRows; }
  double shownHeight(bool showMore) const { return folds() && !showMore ? limitHeight : realHeight; }
  // The space under the text: the fold button's row when it folds.
  double gapBelow() const { return folds() ? 40 : 10; }
};

// `roundUp` is how the screen rounds the measured heights before storing them.
Text layoutText(const std::optional<std::string>& content, double (*roundUp)(double));

// --- Pictures ------------------------------------------------------------------------------------

// A lone picture fits a 200-point box keeping its sides' ratio; one whose size is missing, not a
// positive number or not finite gets the whole 200 x 150 box.
gfx::Size scaledPictureSize(const std::vector<VQFriendCircleWebImageModel>& images);
// The side of one square of the grid.
double pictureCell();
// The height of the pictures, of a video's still (`hasVideo`, without pictures), or 0; never more
// than three rows.
double picturesHeight(const std::vector<VQFriendCircleWebImageModel>& images, bool hasVideo);
// Adds the post's pictures to `imagesView`: one picture scaled to fit, two to nine as squares. Each
// picture is tagged with its index and taps with tapAction(index).
void addPictures(ui::View& imagesView, const std::vector<VQFriendCircleWebImageModel>& images,
                 const std::function<std::function<void()>(int index)>& tapAction);
// Adds the 200 x 150 still of a video, tagged kVideoCoverTag, loading `thumbnail` when there is one.
std::shared_ptr<ui::ImageView> addVideoCover(ui::View& imagesView, const std::optional<std::string>& thumbnail);

// --- Tags ----------------------------------------------------------------------------------------

// The chip: (W - 130) / 4 wide, that width / 2.333 high; chips stand 5 points apart.
gfx::Size chipSize();
inline constexpr double kChipGap = 5;
// The height of `count` chips, four to a line; 0 for none.
double chipsHeight(size_t count);
// The width the chips are laid in.
double chipsWidth();
// A still, white collection view of chips, not scrolling.
std::shared_ptr<ui::CollectionView> makeChipsView();
// The chip at `indexPath`: white text on red and orange in turn.
std::shared_ptr<ui::CollectionViewCell> chipCell(ui::CollectionView& view, const ui::IndexPath& indexPath,
                                                 const std::vector<VQChannelCompactGridModel>& tags);

}  // namespace VQFriendCirclePostParts

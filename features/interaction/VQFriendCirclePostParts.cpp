/*
 * Measures and builds the parts that a post's feed card and its detail both use: rich text, the
 * picture grid, a video still and tag chips. Every size derives from VQFriendCircleLayout's screen
 * width, so the numbers change with the device. The heights let a screen size its rows, and the
 * builders lay views out at the same sizes. Picture sizes arrive as texts and are parsed here; an
 * unusable value falls back to a fixed 200 x 150 box.
 */
#include "features/interaction/VQFriendCirclePostParts.h"

#include <algorithm>
#include <cmath>

#include "features/interaction/VQChannelCompactGridCollectionViewCell.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCirclePostModel.h"
#include "input/VQRichTextLabel.h"
#include "platform/base/Value.h"
#include "platform/services/ImageLoader.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQPhotoBrowsing.h"

namespace L = VQFriendCircleLayout;

namespace VQFriendCirclePostParts {

namespace {

// Parses a wire text as a double through base::Value. An absent text is parsed as the empty
// string, so callers check that the result is positive and finite.
double number(const std::optional<std::string>& text) { return base::doubleValue(base::Value(text.value_or(""))); }

}  // namespace

// Builds the linked, emoticon-aware text, lays it out in the screen width minus 115, and measures
// both its full height and the height of its first kFoldedRows rows. Both heights pass through the
// caller's roundUp. With no layout, rows is 0, so folds() is false.
Text layoutText(const std::optional<std::string>& content, double (*roundUp)(double)) {
  Text text;
  text.attributed = VQRichTextLabel::getAttributedTextWithText(content, L::textFont(), L::linkColor(),
                                                               L::kEmoticonParser, std::nullopt);
  text.layout = VQRichTextLabel::getTextLayoutWithAttributedText(text.attributed, L::textFont(), L::screenWidth() - 115);
  text.rows = text.layout ? text.layout->rowCount() : 0;
  text.realHeight = roundUp(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(text.layout, text.rows));
  text.limitHeight = roundUp(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(text.layout, kFoldedRows));
  return text;
}

// Example: width "400" and height "300" give 200 x 150, and width "300" and height "600" give 100
// x 200.
gfx::Size scaledPictureSize(const std::vector<VQFriendCircleWebImageModel>& images) {
  if (images.empty()) return {200, 150};
  const double w = number(images.front().width);
  const double h = number(images.front().height);
  // !(w > 0) also holds for NaN, so a text that parses to NaN falls back too.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return {200, 150};
  if (w > h) return {200, h * 200 / w};
  return {w * 200 / h, 200};
}

// Three squares with two 5-point gaps fill the screen width minus 130. On a 375-point screen each
// square is (375 - 140) / 3 ≈ 78.3.
double pictureCell() { return (L::screenWidth() - 130 - 10) / 3; }

double picturesHeight(const std::vector<VQFriendCircleWebImageModel>& images, bool hasVideo) {
  const double c = pictureCell();
  const size_t n = images.size();
  double height = 0;
  if (n == 1) {
    height = scaledPictureSize(images).height;
  } else if (n == 0) {
    height = hasVideo ? 150 : 0;
  } else {
    // Five pictures make 2 rows, so the height is 2c + 5, and nine pictures make 3c + 10.
    const double rows = std::ceil(static_cast<double>(n) / 3);
    height = rows * c + (rows - 1) * 5;
  }
  // The cap is the height of three full rows, so ten or more pictures measure as three rows.
  return std::min(height, 3 * c + 10);
}

// Only adds subviews and never removes any, so calling it twice on the same view stacks pictures.
void addPictures(ui::View& imagesView, const std::vector<VQFriendCircleWebImageModel>& images,
                 const std::function<std::function<void()>(int index)>& tapAction) {
  const size_t n = images.size();
  const double c = pictureCell();
  // Each picture gets the placeholder colour until the loader fills it. Its tag is its index,
  // which feeds tapAction and its accessibility label, which counts from 1. Only aspect-fill
  // squares clip their overflow.
  auto picture = [&](const gfx::Rect& frame, int tag, const std::string& address, ui::ContentMode mode) {
    auto view = std::make_shared<ui::ImageView>();
    view->setFrame(frame);
    view->setTag(tag);
    view->setBackgroundColor(L::placeholderColor());
    view->setContentMode(mode);
    view->setClipsToBounds(mode == ui::ContentMode::ScaleAspectFill);
    view->setUserInteractionEnabled(true);
    view->setAccessibilityLabel("picture " + std::to_string(tag + 1));
    view->setTapAction(tapAction(tag));
    imagesView.addSubview(view);
    if (!address.empty()) services::ImageLoader::shared().setImage(view, address);
  };
  // A lone picture loads the full-size sets address, stretched to its scaled box, while grid
  // squares load the img thumbnail, cropped to fill.
  if (n == 1) {
    const gfx::Size size = scaledPictureSize(images);
    picture({0, 0, size.width, size.height}, 0, images[0].sets.value_or(""), ui::ContentMode::ScaleToFill);
  } else if (n >= 2 && n <= 9) {
    // Four pictures go two to a row, so k = 3 lands at row 1, column 1, at x = y = c + 5. Every
    // other count goes three to a row, and picturesHeight's row count matches both cases.
    const size_t perRow = n == 4 ? 2 : 3;
    for (size_t k = 0; k < n; ++k) {
      const size_t row = k / perRow;
      const size_t column = k % perRow;
      picture({static_cast<double>(column) * (c + 5), static_cast<double>(row) * (c + 5), c, c}, static_cast<int>(k),
              images[k].img.value_or(""), ui::ContentMode::ScaleAspectFill);
    }
  }
}

// The still's fixed 200 x 150 box is the height picturesHeight gives a video post without
// pictures. Its kVideoCoverTag lets clearPictures keep it.
std::shared_ptr<ui::ImageView> addVideoCover(ui::View& imagesView, const std::optional<std::string>& thumbnail) {
  auto still = std::make_shared<ui::ImageView>();
  still->setFrame({0, 0, 200, 150});
  still->setTag(kVideoCoverTag);
  still->setBackgroundColor(L::placeholderColor());
  imagesView.addSubview(still);
  if (thumbnail && !thumbnail->empty()) services::ImageLoader::shared().setImage(still, *thumbnail);
  return still;
}

gfx::Size chipSize() {
  // On a 375-point screen a chip is (375 - 130) * 0.25 = 61.25 wide and 61.25 / 2.333 ≈ 26.25
  // high.
  const double width = (L::screenWidth() - 65 - 50 - 15) * 0.25;
  return {width, width / 2.333};
}

double chipsHeight(size_t count) {
  if (count == 0) return 0;
  const double rows = std::ceil(static_cast<double>(count) / 4);
  // Example: five tags take two lines, so the height is 5 + 2 * chip height.
  return (rows - 1) * kChipGap + rows * chipSize().height;
}

// Four chips and three 5-point gaps take (W - 130) + 15 = W - 115, exactly this width, so a line
// holds four chips and no more.
double chipsWidth() { return L::screenWidth() - 115; }

// Item size and spacing match chipSize and kChipGap with no section inset, so chipsHeight is the
// content height. With scrolling off, chips beyond the frame the view is given cannot be reached.
std::shared_ptr<ui::CollectionView> makeChipsView() {
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->itemSize = chipSize();
  layout->minimumLineSpacing = kChipGap;
  layout->minimumInteritemSpacing = kChipGap;
  layout->sectionInset = {};
  auto view = std::make_shared<ui::CollectionView>(gfx::Rect{}, layout);
  view->setBackgroundColor(gfx::Color::whiteColor());
  view->setScrollEnabled(false);
  view->registerCellClass<VQChannelCompactGridCollectionViewCell>(VQChannelCompactGridCollectionViewCell::kReuseIdentifier);
  return view;
}

std::shared_ptr<ui::CollectionViewCell> chipCell(ui::CollectionView& view, const ui::IndexPath& indexPath,
                                                 const std::vector<VQChannelCompactGridModel>& tags) {
  auto cell = ui::dequeueCell<VQChannelCompactGridCollectionViewCell>(
      view, VQChannelCompactGridCollectionViewCell::kReuseIdentifier, indexPath);
  // Returns a bare cell when dequeuing yields none of the chip class.
  if (!cell) return std::make_shared<ui::CollectionViewCell>();
  const size_t i = indexPath.row;
  cell->layer().cornerRadius = 3;
  cell->setClipsToBounds(true);
  // An index past the tags shows an empty label rather than failing.
  cell->contentLabel()->setText(i < tags.size() ? tags[i].gridContent.value_or("") : "");
  cell->contentLabel()->setTextColor(gfx::Color::whiteColor());
  // Even indices are red and odd ones orange, so three tags go red, orange, red.
  cell->setBackgroundColor(i % 2 == 0 ? gfx::Color::rgb255(233, 43, 47) : gfx::Color::rgb255(233, 116, 22));
  return cell;
}

}  // namespace VQFriendCirclePostParts

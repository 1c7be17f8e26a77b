/*
 * Builds the rows of the activity forms' media part: a grid of photo tiles, a video box with a
 * prompt and a spinner, and a tag checkbox. Each cell makes its views once in its constructor and
 * places them in layoutSubviews. The owner hands in tap blocks through upLoadImageBlockMethod and
 * upLoadMovieBlockMethod, which wire the buttons on the first call only. The owner then pushes
 * state in through refreshCell, showThumb, setExporting and setLocked. A photo tile is drawn from
 * three lists: its staged picture first, else a draft photo's address, with tiles in the upload
 * list dimmed and closed to taps.
 */
#include "features/activity/VQPartyActivityIssueCells.h"

#include <algorithm>

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kTileSide = VQPartyActivityIssueUpLoadImageTableViewCell::kTileSide;
constexpr double kTileGap = 10;
constexpr const char* kAddPicture = "edit_insert";

// True when any photo in the list has this tile number.
bool hasIndex(const VQStagedPhotos& photos, int64_t tile) {
  return std::any_of(photos.begin(), photos.end(), [tile](const auto& photo) { return photo->index == tile; });
}

}  // namespace

VQPartyActivityIssueUpLoadImageTableViewCell::VQPartyActivityIssueUpLoadImageTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  collection_ = std::make_shared<ui::View>();
  collection_->setTag(kCollectionTag);
  contentView().addSubview(collection_);
  // Each tile gets an image view and a button over it, pushed in the same order into images_ and
  // buttons_, so one tile number indexes both.
  for (int tile = 0; tile < kTiles; ++tile) {
    auto image = std::make_shared<ui::ImageView>();
    image->setContentMode(ui::ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    auto button = ui::Button::make();
    // Labels count from 1, so tile 0 reads 图片1.
    button->setAccessibilityLabel("图片" + std::to_string(tile + 1));
    collection_->addSubview(image);
    collection_->addSubview(button);
    images_.push_back(image);
    buttons_.push_back(button);
  }
  // Draws every tile from the lists as they stand when the cell is made.
  refreshCell();
}

void VQPartyActivityIssueUpLoadImageTableViewCell::upLoadImageBlockMethod(std::function<void(int64_t)> block) {
  upLoadImage_ = std::move(block);
  // Wired once the cell is owned (the actions hold it weakly).
  if (tilesWired_) return;
  // Later calls only replace upLoadImage_. The buttons look it up on each tap, and wiring again
  // would add a second action to every button.
  tilesWired_ = true;
  for (int tile = 0; tile < kTiles; ++tile) {
    buttons_[size_t(tile)]->addAction(ui::ControlEventTouchUpInside,
                                      guarded<VQPartyActivityIssueUpLoadImageTableViewCell>(
                                          [tile](VQPartyActivityIssueUpLoadImageTableViewCell& cell, ui::Control&) {
                                            // The tile number is captured by value, so each button
                                            // reports its own tile.
                                            if (cell.upLoadImage_) cell.upLoadImage_(tile);
                                          }));
  }
}

void VQPartyActivityIssueUpLoadImageTableViewCell::refreshCell() {
  for (int tile = 0; tile < kTiles; ++tile) {
    const auto& image = images_[size_t(tile)];
    // A staged picture wins over anything the draft holds for this tile.
    if (const auto& staged = stagedPictures_[size_t(tile)]) {
      VQWebImage::setImage(image, "", staged);
    } else {
      auto draft = std::find_if(issueImagesArray_.begin(), issueImagesArray_.end(),
                                [tile](const auto& photo) { return photo->index == tile; });
      // A draft photo is loaded by its name only when its path is empty. A draft photo with a
      // path, or no draft photo at all, shows the add picture.
      const bool onServer = draft != issueImagesArray_.end() && (*draft)->path.empty();
      VQWebImage::setImage(image, onServer ? (*draft)->name : std::string(), kAddPicture);
    }
    // A tile whose number is in the upload list shows at half alpha and takes no taps, so an
    // uploaded photo can't be picked again.
    const bool uploaded = hasIndex(issueUploadImagesArray_, tile);
    image->setAlpha(uploaded ? 0.5 : 1);
    buttons_[size_t(tile)]->setUserInteractionEnabled(!uploaded);
  }
}

void VQPartyActivityIssueUpLoadImageTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  collection_->setFrame(bounds);
  const int perRow = 4;
  // Four tiles per row, centred, with at least kTileGap on the left. For example, with a side of
  // 80 and a width of 375, the left inset is (375 − 320 − 30) / 2 = 12.5.
  const double left = std::max(kTileGap, (bounds.width() - perRow * kTileSide - (perRow - 1) * kTileGap) / 2);
  for (int tile = 0; tile < kTiles; ++tile) {
    // Tile n sits in column n % 4 and row n / 4. For example, tile 5 is column 1, row 1, placed
    // one side plus one gap below the first row.
    const gfx::Rect frame{left + (tile % perRow) * (kTileSide + kTileGap), kTileGap + (tile / perRow) * (kTileSide + kTileGap),
                          kTileSide, kTileSide};
    images_[size_t(tile)]->setFrame(frame);
    buttons_[size_t(tile)]->setFrame(frame);
  }
}

VQPartyActivityIssueUpLoadMovieTableViewCell::VQPartyActivityIssueUpLoadMovieTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  thumbView = std::make_shared<ui::ImageView>();
  thumbView->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView().addSubview(thumbView);
  addMovieBtn = ui::Button::make();
  addMovieBtn->setAccessibilityLabel("添加视频");
  promptLabel = std::make_shared<ui::Label>();
  promptLabel->setText(kPrompt);
  promptLabel->setNumberOfLines(2);
  promptLabel->setTextColor(VQColor::color999());
  promptLabel->setTextAlignment(gfx::TextAlignment::Center);
  contentView().addSubview(addMovieBtn);
  contentView().addSubview(promptLabel);
}

// Each picture drops a draft thumbnail's load still on its way, which would land over it.
void VQPartyActivityIssueUpLoadMovieTableViewCell::showThumb(gfx::ImagePtr thumb) {
  VQWebImage::setImage(thumbView, "", std::move(thumb));
}

void VQPartyActivityIssueUpLoadMovieTableViewCell::showThumbAddress(const std::string& address) {
  VQWebImage::setImage(thumbView, address);
}

void VQPartyActivityIssueUpLoadMovieTableViewCell::showAddPicture() { VQWebImage::setImage(thumbView, "", kAddPicture); }

void VQPartyActivityIssueUpLoadMovieTableViewCell::setExporting(bool exporting) {
  // The button is disabled while exporting, so no second pick can start.
  addMovieBtn->setEnabled(!exporting);
  // A spinner is made only when none is shown and removed only when one is, so repeating a call
  // with the same flag changes nothing.
  if (exporting && !spinner) {
    spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
    // The spinner is 50 by 50 and centred in the button's current bounds; layoutSubviews centres
    // it again once the button has its final frame.
    spinner->setFrame({(addMovieBtn->bounds().width() - 50) / 2, (addMovieBtn->bounds().height() - 50) / 2, 50, 50});
    addMovieBtn->addSubview(spinner);
    spinner->startAnimating();
  } else if (!exporting && spinner) {
    spinner->stopAnimating();
    spinner->removeFromSuperview();
    spinner.reset();
  }
}

void VQPartyActivityIssueUpLoadMovieTableViewCell::setLocked(bool locked) {
  addMovieBtn->setAlpha(locked ? 0.5 : 1.0);
  thumbView->setAlpha(locked ? 0.5 : 1.0);
  // Turning off interaction on the whole cell blocks the button as well, beyond dimming it.
  setUserInteractionEnabled(!locked);
}

void VQPartyActivityIssueUpLoadMovieTableViewCell::upLoadMovieBlockMethod(std::function<void()> block) {
  upLoadMovie_ = std::move(block);
  // As with the photo tiles, later calls only replace upLoadMovie_, and the button is wired once.
  if (buttonWired_) return;
  buttonWired_ = true;
  addMovieBtn->addAction(ui::ControlEventTouchUpInside,
                         guarded<VQPartyActivityIssueUpLoadMovieTableViewCell>(
                             [](VQPartyActivityIssueUpLoadMovieTableViewCell& cell, ui::Control&) { cell.addMovieBtnClick(); }));
}

void VQPartyActivityIssueUpLoadMovieTableViewCell::addMovieBtnClick() {
  if (upLoadMovie_) upLoadMovie_();
}

void VQPartyActivityIssueUpLoadMovieTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  const double side = 150;
  // A 4:3 box, 200 wide and 150 high, centred and 20 from the top. thumbView takes the same frame
  // beneath the button, which was added after it.
  addMovieBtn->setFrame({(bounds.width() - side * 4 / 3) / 2, 20, side * 4 / 3, side});
  thumbView->setFrame(addMovieBtn->frame());
  if (spinner) spinner->setFrame({(side * 4 / 3 - 50) / 2, (side - 50) / 2, 50, 50});
  // The prompt starts 15 below the box, at 20 + 150 + 15 = 185, inset 10 on each side.
  promptLabel->setFrame({10, 20 + side + 15, bounds.width() - 20, 44});
}

VQPartyActivityIssueTagTableViewCell::VQPartyActivityIssueTagTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  selectStatusImageView = std::make_shared<ui::ImageView>();
  caption_ = std::make_shared<ui::Label>();
  caption_->setText(kCaption);
  contentView().addSubview(selectStatusImageView);
  contentView().addSubview(caption_);
  // The cell starts unticked until setSelectStatusImageWithType is called with true.
  setSelectStatusImageWithType(false);
}

void VQPartyActivityIssueTagTableViewCell::setSelectStatusImageWithType(bool selected) {
  selectStatusImageView->setImageNamed(selected ? "Me_单选框-选中" : "Me_单选框-未选中");
}

void VQPartyActivityIssueTagTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  // A 20 by 20 box, 15 from the left and centred vertically; the caption starts at 45, clear of
  // it.
  selectStatusImageView->setFrame({15, (bounds.height() - 20) / 2, 20, 20});
  caption_->setFrame({45, 0, bounds.width() - 60, bounds.height()});
}

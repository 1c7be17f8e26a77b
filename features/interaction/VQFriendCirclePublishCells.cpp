/*
 * Builds the composer's rows and the grid square they share. The post cell rebuilds its squares on
 * every refresh: one looping, muted video preview, or the staged pictures followed by an add
 * square. The squares sit four to a row under an editor of fixed height. The tag cell is the data
 * source and delegate of a collection of chips that does not scroll. Sizes come from the main
 * screen's width, so the owner can ask for a row's height before any cell exists. Taps and text
 * changes go to weak delegates, so nothing is reported once the owner is gone.
 */
#include "features/interaction/VQFriendCirclePublishCells.h"

#include <algorithm>
#include <cmath>

#include "core/ui/theme/VQColor.h"
#include "features/interaction/VQChannelCompactGridCollectionViewCell.h"
#include "input/VQRichTextComposeParser.h"
#include "input/VQRichTextHelper.h"
#include "input/VQRichTextInputAccessoryView.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/gfx/Image.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/VideoPlayerView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DequeueCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"

namespace {

constexpr const char* kAddPicture = "edit_insert";
// The margin at each side and the gap between squares, both across and down.
constexpr double kGap = 10;
// The height the editor takes above the grid; the first row of squares starts at this y.
constexpr double kTextHeight = 90;
constexpr double kChipInset = 15;

// The width of the main screen, not of the cell, so every size below is fixed for a given device.
double screenWidth() { return ui::Screen::main().bounds().width(); }

std::string fileURLPath(const std::string& url) {
  constexpr std::string_view scheme = "file://";
  return url.rfind(scheme, 0) == 0 ? url.substr(scheme.size()) : url;
}

}  // namespace

// Two margins and three gaps of 10 make the 50: on a 375-wide screen, (375 - 50) / 4 = 81.25.
double publishGridSide() { return (screenWidth() - 50) / 4; }

// --- a grid square

VQFriendCirclePublishPostCollectionViewCell::VQFriendCirclePublishPostCollectionViewCell() {
  imageView = std::make_shared<ui::ImageView>();
  // Aspect fill with clipping lets a picture that is not square fill its square without spilling
  // over the neighbours.
  imageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  imageView->setClipsToBounds(true);
  // The button lies over the whole square, so it takes the taps and carries the accessibility
  // label.
  button = ui::Button::make();
  addSubview(imageView);
  addSubview(button);
}

void VQFriendCirclePublishPostCollectionViewCell::showPicture(const VQStagedPicture& picture, size_t position) {
  // The position is zero-based and the label one-based: position 0 reads "图片1".
  button->setAccessibilityLabel("图片" + std::to_string(position + 1));
  if (picture.thumbnail) {
    imageView->setImage(picture.thumbnail);
    // A picture that is already on the server is dimmed to half opacity.
    imageView->setAlpha(picture.isUpload ? 0.5 : 1.0);
  }
}

void VQFriendCirclePublishPostCollectionViewCell::showAddItem() {
  button->setAccessibilityLabel("添加图片");
  imageView->setImageNamed(kAddPicture);
  // The alpha is set back to full, so the add square never looks like an uploaded picture.
  imageView->setAlpha(1.0);
}

void VQFriendCirclePublishPostCollectionViewCell::layoutSubviews() {
  ui::View::layoutSubviews();
  imageView->setFrame(bounds());
  // The button was added last, so it stays on top of the image and takes every touch.
  button->setFrame(bounds());
}

// --- text and media

VQFriendCirclePublishPostViewCell::VQFriendCirclePublishPostViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cellTextView = std::make_shared<ui::RichTextView>();
  // The editor carries the placeholder as its accessibility label, so a screen reader can still
  // name it after the placeholder label is hidden.
  cellTextView->setAccessibilityLabel(kPlaceholder);
  contentView().addSubview(cellTextView);
  // The editor's placeholder, shown while it is empty; touches go through to the editor.
  placeholderLabel = std::make_shared<ui::Label>();
  placeholderLabel->setText(kPlaceholder);
  placeholderLabel->setFont(gfx::Font::systemFont(16));
  placeholderLabel->setTextColor(gfx::Color::lightGrayColor());
  placeholderLabel->setUserInteractionEnabled(false);
  contentView().addSubview(placeholderLabel);
}

double VQFriendCirclePublishPostViewCell::getCellHeight(size_t pictures) {
  // This counts staged pictures, with the add square making one more: 0 to 3 fill one row of four,
  // 4 to 7 fill two, 8 and 9 fill three. A video is passed as 0, which gives one row.
  const int rows = pictures <= 3 ? 1 : pictures <= 7 ? 2 : 3;
  // 100 is the editor's 90 plus one gap. With 5 pictures on a 375-wide screen this is 100 + 2 ×
  // (81.25 + 10) = 282.5.
  return 100 + rows * (publishGridSide() + kGap);
}

size_t VQFriendCirclePublishPostViewCell::numberOfItems() const {
  // A video fills the grid alone: one square and no add square.
  if (!shortVideoPath.empty()) return 1;
  // The extra one is the add square. Capping at nine drops it once nine pictures are staged, since
  // min(10, 9) = 9.
  return std::min<size_t>(imagesArray.size() + 1, kMaxItems);
}

void VQFriendCirclePublishPostViewCell::refreshView() {
  if (!wired_) {
    // The parser and the keyboard bar stay with the editor for the cell's life, so a reload while
    // typing keeps the emoji panel or the dictation where it is.
    wired_ = true;
    auto me = sharedThis<VQFriendCirclePublishPostViewCell>();
    cellTextView->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(me));
    cellTextView->setFont(gfx::Font::systemFont(16));
    auto parser = std::make_shared<VQRichTextComposeParser>(VQRichTextParserTypeEmoticon);
    parser->font = gfx::Font::systemFont(16);
    cellTextView->setTextParser(parser);
    // When no keyboard bar is returned, the editor simply has none.
    if (auto bar = VQRichTextInputAccessoryView::getInstanceWithTextView(cellTextView, 0)) {
      bar->setDelegate(std::static_pointer_cast<VQRichTextInputAccessoryViewDelegate>(me));
      cellTextView->setInputAccessoryView(bar);
    }
  }
  // The text is set only when it differs from what the editor holds, so a reload that hands back
  // the text already shown leaves the editor alone.
  if (cellTextView->attributedText().plainText() != textContent) cellTextView->setText(textContent);
  showPlaceholder();

  // Any earlier preview stops, and every square is removed and built again, so nothing from an
  // earlier refresh stays on screen.
  stopPreview();
  for (auto& item : items_) item->removeFromSuperview();
  items_.clear();
  const size_t count = numberOfItems();
  for (size_t i = 0; i < count; ++i) {
    auto item = std::make_shared<VQFriendCirclePublishPostCollectionViewCell>();
    // With a video the count is 1, so this runs once, with a new player each refresh.
    if (!shortVideoPath.empty()) {
      item->button->setAccessibilityLabel("视频");
      player = services::VideoPlayer::make();
      playerView = std::make_shared<services::VideoPlayerView>(player);
      playerView->setBackgroundColor(gfx::Color::blackColor());
      playerView->setUserInteractionEnabled(false);
      // The image view is subview 0 and the button subview 1. Inserting at 1 puts the player
      // between them, so the button stays on top and keeps the taps.
      item->insertSubview(playerView, 1);
      player->loopEnabled = true;
      player->setMuted(true);
      player->setItemByAsset(services::VideoAsset::withPath(fileURLPath(shortVideoPath)));
      player->play();
    } else if (i == imagesArray.size()) {
      item->showAddItem();
    } else {
      item->showPicture(*imagesArray[i], i);
    }
    // Each action keeps its own i. A video square reports 0, and the add square reports the number
    // of staged pictures.
    item->button->addAction(ui::ControlEventTouchUpInside,
                            guarded<VQFriendCirclePublishPostViewCell>([i](VQFriendCirclePublishPostViewCell& cell, ui::Control&) {
                              cell.itemTapped(int64_t(i));
                            }));
    contentView().addSubview(item);
    items_.push_back(item);
  }
  // Frames are set in layoutSubviews, not here.
  setNeedsLayout();
}

void VQFriendCirclePublishPostViewCell::stopPreview() {
  // The player is paused before the cell lets go of it, and its view is taken out of its square.
  if (player) player->pause();
  player.reset();
  if (playerView) playerView->removeFromSuperview();
  playerView.reset();
}

void VQFriendCirclePublishPostViewCell::itemTapped(int64_t index) {
  // The delegate is weak: with no owner left, the tap is dropped.
  if (auto d = delegate.lock()) d->handleFriendCirclePublishPostViewCollectionCellClick(index);
}

void VQFriendCirclePublishPostViewCell::textViewDidChange(ui::TextView&) {
  // The placeholder is updated first; then the owner gets the plain text.
  showPlaceholder();
  if (auto d = delegate.lock()) d->handleTextViewDidChange(cellTextView->attributedText().plainText());
}

void VQFriendCirclePublishPostViewCell::inputAccessoryEndEdit() {
  if (auto d = delegate.lock()) d->handleTextViewEndEdit();
}

// The placeholder shows only while the editor has no text.
void VQFriendCirclePublishPostViewCell::showPlaceholder() { placeholderLabel->setHidden(cellTextView->hasText()); }

void VQFriendCirclePublishPostViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  cellTextView->setFrame({kGap, 5, width - 2 * kGap, kTextHeight - 5});
  const gfx::EdgeInsets inset = cellTextView->textContainerInset();
  // The placeholder starts where the editor draws its first line: the editor's origin moved by its
  // container insets. It is one line tall.
  placeholderLabel->setFrame({kGap + inset.left, 5 + inset.top, width - 2 * kGap - inset.left - inset.right, 20});
  const double side = publishGridSide();
  for (size_t i = 0; i < items_.size(); ++i) {
    // Square i goes to column i % 4 and row i / 4. For i = 5 that is column 1, row 1: x = 10 +
    // (side + 10) and y = 90 + side + 10.
    items_[i]->setFrame({kGap + double(i % 4) * (side + kGap), kTextHeight + double(i / 4) * (side + kGap), side, side});
    // The player view fills the first square, which is the only square when there is a video.
    if (playerView && i == 0) playerView->setFrame(items_[i]->bounds());
  }
}

// --- place

VQFriendCirclePublishLocationCell::VQFriendCirclePublishLocationCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  iconImageView = std::make_shared<ui::ImageView>();
  titleLable = std::make_shared<ui::Label>();
  titleLable->setFont(gfx::Font::systemFont(15));
  activityIndicatorView = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
  // Once stopped, the spinner hides itself.
  activityIndicatorView->setHidesWhenStopped(true);
  contentView().addSubview(iconImageView);
  contentView().addSubview(titleLable);
  contentView().addSubview(activityIndicatorView);
}

void VQFriendCirclePublishLocationCell::initViewWithTitle(const std::string& title, const std::string& image) {
  titleLable->setText(title);
  iconImageView->setImageNamed(image);
}

void VQFriendCirclePublishLocationCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect b = contentView().bounds();
  iconImageView->setFrame({15, (b.height() - 20) / 2, 20, 20});
  // The title runs from x 45 to 45 short of the right edge. The spinner, 20 wide at width - 40,
  // sits in that last stretch.
  titleLable->setFrame({45, 0, b.width() - 90, b.height()});
  activityIndicatorView->setFrame({b.width() - 40, (b.height() - 20) / 2, 20, 20});
}

// --- tags

VQFriendCirclePublishTagCell::VQFriendCirclePublishTagCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  // Four chips, three gaps of 15 and two insets of 15 account for the 75. On a 375-wide screen a
  // chip is 75 wide and about 32.1 tall.
  layout->itemSize = {chipWidth(), chipWidth() / 2.333};
  layout->minimumLineSpacing = kChipInset;
  layout->minimumInteritemSpacing = kChipInset;
  layout->sectionInset = {kChipInset, kChipInset, kChipInset, kChipInset};
  collectionView_ = std::make_shared<ui::CollectionView>(gfx::Rect{}, layout);
  collectionView_->setBackgroundColor(gfx::Color::whiteColor());
  // The collection does not scroll; getViewHeight gives the row room for every chip.
  collectionView_->setScrollEnabled(false);
  collectionView_->registerCellClass<VQChannelCompactGridCollectionViewCell>(
      VQChannelCompactGridCollectionViewCell::kReuseIdentifier);
  contentView().addSubview(collectionView_);
}

double VQFriendCirclePublishTagCell::chipWidth() { return (screenWidth() - 75) / 4; }

double VQFriendCirclePublishTagCell::getViewHeight(const std::vector<VQChannelCompactGridModel>& tags) {
  if (tags.empty()) return 0;
  // Rows of four: 6 tags give ceil(1.5) = 2 rows.
  const double rows = std::ceil(double(tags.size()) / 4);
  // This is the top and bottom insets, plus a gap between each pair of rows, plus the rows
  // themselves. For 6 tags on a 375-wide screen: 30 + 15 + 2 × 32.14 ≈ 109.3.
  return 2 * kChipInset + kChipInset * (rows - 1) + rows * (chipWidth() / 2.333);
}

void VQFriendCirclePublishTagCell::refreshView() {
  // The cell becomes the collection's data source and delegate again on every refresh.
  auto me = std::static_pointer_cast<VQFriendCirclePublishTagCell>(shared_from_this());
  collectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(me));
  collectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(me));
  setNeedsLayout();
  // Layout runs first, so the collection has its frame before it reloads.
  layoutIfNeeded();
  collectionView_->reloadData();
}

void VQFriendCirclePublishTagCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  collectionView_->setFrame(contentView().bounds());
}

size_t VQFriendCirclePublishTagCell::numberOfItemsInSection(ui::CollectionView&, size_t) { return dataArray.size(); }

std::shared_ptr<ui::CollectionViewCell> VQFriendCirclePublishTagCell::cellForItemAtIndexPath(
    ui::CollectionView& view, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQChannelCompactGridCollectionViewCell>(
      view, VQChannelCompactGridCollectionViewCell::kReuseIdentifier, indexPath);
  // If no chip cell is dequeued, an empty plain cell is returned.
  if (!cell) return std::make_shared<ui::CollectionViewCell>();
  const size_t i = indexPath.row;
  // A row past the data is left as dequeued.
  if (i >= dataArray.size()) return cell;
  const auto& tag = dataArray[i];
  cell->layer().cornerRadius = 3;
  cell->contentLabel()->setText(tag.gridContent.value_or(""));
  cell->setBackgroundColor(tag.isSelected ? tag.backgroundSelectedColor : tag.backgroundColor);
  const auto text = tag.isSelected ? tag.textSelectedColor : tag.textColor;
  // A tag with no text colour shows black.
  cell->contentLabel()->setTextColor(text.value_or(gfx::Color::blackColor()));
  return cell;
}

void VQFriendCirclePublishTagCell::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  // The row goes out as the index; the owner checks its range.
  if (auto d = delegate.lock()) d->handlePublishTagCellTagClickWithIndex(int64_t(indexPath.row));
}

// --- switch

VQFriendCirclePublishSwitchCell::VQFriendCirclePublishSwitchCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  iconImageView = std::make_shared<ui::ImageView>();
  titleLable = std::make_shared<ui::Label>();
  switchButton = std::make_shared<ui::Switch>();
  contentView().addSubview(iconImageView);
  contentView().addSubview(titleLable);
  contentView().addSubview(switchButton);
}

void VQFriendCirclePublishSwitchCell::initViewWithTitle(const std::string& title, const std::string& image, bool on) {
  titleLable->setText(title);
  iconImageView->setImageNamed(image);
  switchButton->setOn(on, true);
  // The action is added only once, so a reused cell does not report the same change twice.
  if (wired_) return;
  wired_ = true;
  switchButton->addAction(ui::ControlEventValueChanged,
                          guarded<VQFriendCirclePublishSwitchCell>([](VQFriendCirclePublishSwitchCell& cell, ui::Control&) {
                            // The switch is read at the moment of the change, and the cell passes
                            // itself so the owner can tell which row spoke.
                            if (auto d = cell.delegate.lock()) d->switchOnOfOff(cell.switchButton->isOn(), cell);
                          }));
}

void VQFriendCirclePublishSwitchCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect b = contentView().bounds();
  iconImageView->setFrame({15, (b.height() - 20) / 2, 20, 20});
  titleLable->setFrame({45, 0, b.width() - 120, b.height()});
  // The switch is 51 by 31, centred down the row and 15 in from the right edge, since width - 66 +
  // 51 = width - 15.
  switchButton->setFrame({b.width() - 66, (b.height() - 31) / 2, 51, 31});
}

/*
 * Builds the table cells of the solution composer and of an earlier solution. The text cell
 * forwards each edit of its placeholder text view to its delegate, and the picture cell rebuilds a
 * four-column tile grid, with a trailing add tile, from the staged pictures. The earlier-solution
 * cell shows a time, a wrapped text and a three-column grid of remote pictures; a tap on one opens
 * a photo browser that this cell feeds. Each cell's static height method adds up the same offsets
 * and tile sizes that its layoutSubviews uses for frames, so the two must change together.
 */
#include "features/interaction/VQFriendCirclePublishSolutionCells.h"

#include <cmath>

#include "core/ui/theme/CalculateLabelSizeUtil.h"
#include "core/ui/theme/VQColor.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "widgets/VQPhotoBrowsing.h"

namespace {

constexpr double kContentFont = 15.5;
double screenWidth() { return ui::Screen::main().bounds().width(); }
// Tile side for the earlier-solution grid, three across; a 375-point-wide screen gives (375 - 70)
// / 3 ≈ 101.67.
float earlierSide() { return float((screenWidth() - 70) / 3); }

// Returns 0 for absent or empty text, otherwise the wrapped height at kContentFont within the
// screen width less 30, rounded up.
double contentHeight(const std::optional<std::string>& content) {
  if (!content || content->empty()) return 0;
  return std::ceil(CalculateLabelSizeUtil::calculateVerticalSizeWithText(*content, kContentFont, screenWidth() - 30).height);
}

// Rows are rounded up, each taking a tile side plus a 10-point gap; on a 375-point screen, 4
// pictures give 2 rows ≈ 223.3.
double earlierGridHeight(size_t pictures) {
  return double(std::ceil(float(pictures) / 3.0f) * (earlierSide() + 10.0f));
}

}  // namespace

const base::KeyTable<VQFriendCircleMySolutionTableViewCellModel>& VQFriendCircleMySolutionTableViewCellModel::keyTable() {
  using M = VQFriendCircleMySolutionTableViewCellModel;
  // Maps each response key to its model field; "img" fills imageList.
  static const base::KeyTable<M> table{{"img", &M::imageList}, {"content", &M::content}, {"mid", &M::mid},
                                       {"sid", &M::sid},       {"time", &M::time},       {"uid", &M::uid}};
  return table;
}

// --- text

VQFriendCirclePublishSolutionTextViewCell::VQFriendCirclePublishSolutionTextViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  contentView().setBackgroundColor(VQColor::backgroundColor());
  textView = std::make_shared<ui::PlaceholderTextView>();
  textView->setFont(gfx::Font::systemFont(16));
  textView->setBackgroundColor(gfx::Color::whiteColor());
  textView->setAccessibilityLabel("解决方案内容");
  contentView().addSubview(textView);
}

double VQFriendCirclePublishSolutionTextViewCell::cellHeightWithType(unsigned type) {
  // Type 0 gives 117, type 1 gives 148, and any other type gives 0, which collapses the row.
  return type == 0 ? 117 : type == 1 ? 148 : 0;
}

void VQFriendCirclePublishSolutionTextViewCell::setCellWithText(const std::string& text, const std::string& placeholder) {
  // The text view's delegate is set once, on the first configuration; wired_ keeps a reused cell
  // from setting it again.
  if (!wired_) {
    wired_ = true;
    textView->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(sharedThis<VQFriendCirclePublishSolutionTextViewCell>()));
  }
  textView->setPlaceholder(placeholder);
  // Setting the text only when it differs means a reload with the same text leaves the view
  // untouched.
  if (textView->text() != text) textView->setText(text);
}

void VQFriendCirclePublishSolutionTextViewCell::textViewDidChange(ui::TextView& view) {
  // The delegate is held weakly; if it is gone, the edit goes nowhere.
  if (auto d = delegate.lock()) d->friendCirclePublishSolutionTextViewCellChangeText(*this, view.text());
}

void VQFriendCirclePublishSolutionTextViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect b = contentView().bounds();
  // The height is clamped at zero so a very short row never gets a negative frame.
  textView->setFrame({10, 10, b.width() - 20, std::max(0.0, b.height() - 10)});
}

// --- pictures

VQFriendCirclePublishSolutionImageViewCell::VQFriendCirclePublishSolutionImageViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  contentView().setBackgroundColor(VQColor::backgroundColor());
}

double VQFriendCirclePublishSolutionImageViewCell::cellHeightWithNumberOfImages(size_t pictures) {
  const float side = float((screenWidth() - 50) / 4);
  // Counts the pictures plus the add tile, four per row, and adds the 31-point top offset and 25
  // points below; 3 pictures fit 4 tiles in 1 row, while 4 pictures need 2 rows.
  return double(std::ceil(float(pictures + 1) / 4.0f) * (side + 10.0f) + 31.0f + 25.0f);
}

void VQFriendCirclePublishSolutionImageViewCell::setCellWithImageArray(const VQStagedPictures& pictures) {
  imagesArray = pictures;
  for (auto& item : items_) item->removeFromSuperview();
  items_.clear();
  // The add tile is the one at index imagesArray.size(); once the staged pictures reach kMaxItems,
  // the loop stops before that index and no add tile appears.
  const size_t count = std::min(imagesArray.size() + 1, kMaxItems);
  for (size_t i = 0; i < count; ++i) {
    auto item = std::make_shared<VQFriendCirclePublishPostCollectionViewCell>();
    if (i == imagesArray.size()) {
      item->showAddItem();
    } else {
      item->showPicture(*imagesArray[i], i);
    }
    // Each tile's action captures its own index by value, so taps still map correctly after the
    // grid is rebuilt.
    item->button->addAction(ui::ControlEventTouchUpInside,
                            guarded<VQFriendCirclePublishSolutionImageViewCell>(
                                [i](VQFriendCirclePublishSolutionImageViewCell& cell, ui::Control&) { cell.itemTapped(i); }));
    contentView().addSubview(item);
    items_.push_back(item);
  }
  setNeedsLayout();
}

void VQFriendCirclePublishSolutionImageViewCell::itemTapped(size_t index) {
  // A picture already on the server only shows an alert; the add tile (index equal to the count)
  // and other pictures go to imageViewClick.
  if (index < imagesArray.size() && imagesArray[index]->isUpload) {
    ui::AlertView::make("已上传图片不可进行编辑", "", "确定")->show();
    return;
  }
  if (imageViewClick) imageViewClick(int64_t(index));
}

void VQFriendCirclePublishSolutionImageViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double side = publishGridSide();
  for (size_t i = 0; i < items_.size(); ++i) {
    // Four columns from x = 10 and rows from y = 31, each step being the side plus a 10-point gap.
    items_[i]->setFrame({10 + double(i % 4) * (side + 10), 31 + double(i / 4) * (side + 10), side, side});
  }
}

// --- an earlier solution

VQFriendCircleMySolutionTableViewCell::VQFriendCircleMySolutionTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  contentView().setBackgroundColor(VQColor::backgroundColor());
  timeLabel = std::make_shared<ui::Label>();
  timeLabel->setFont(gfx::Font::systemFont(13));
  timeLabel->setTextColor(VQColor::color999());
  contentLabel = std::make_shared<ui::Label>();
  contentLabel->setFont(gfx::Font::systemFont(kContentFont));
  contentLabel->setNumberOfLines(0);
  contentView().addSubview(timeLabel);
  contentView().addSubview(contentLabel);
}

double VQFriendCircleMySolutionTableViewCell::cellHeightWithModel(const VQFriendCircleMySolutionTableViewCellModel& model) {
  // The 51 points cover the time label and the gaps around the text; below that, a grid adds 15
  // more, while no pictures add 10.
  double height = contentHeight(model.content) + 51;
  const size_t m = model.imageList.size();
  height += m > 0 ? earlierGridHeight(m) + 15 : 10;
  return height;
}

void VQFriendCircleMySolutionTableViewCell::setCellWithModel(const VQFriendCircleMySolutionTableViewCellModel& value) {
  model = value;
  timeLabel->setText(model.time.value_or(""));
  contentLabel->setText(model.content.value_or(""));
  for (auto& item : items_) item->removeFromSuperview();
  items_.clear();
  for (size_t i = 0; i < model.imageList.size(); ++i) {
    auto item = std::make_shared<VQFriendCirclePublishPostCollectionViewCell>();
    item->button->setAccessibilityLabel("方案图片" + std::to_string(i + 1));
    services::ImageLoader::shared().setImage(item->imageView, model.imageList[i].img.value_or(""));
    item->button->addAction(ui::ControlEventTouchUpInside,
                            guarded<VQFriendCircleMySolutionTableViewCell>(
                                [i](VQFriendCircleMySolutionTableViewCell& cell, ui::Control&) { cell.imageTapped(i); }));
    contentView().addSubview(item);
    items_.push_back(item);
  }
  setNeedsLayout();
}

void VQFriendCircleMySolutionTableViewCell::imageTapped(size_t index) {
  photos.clear();
  // The browser's list is rebuilt on every tap from each picture's sets, and an absent value
  // becomes an empty URL.
  for (const auto& image : model.imageList) photos.push_back(image.sets.value_or(""));
  auto browser = VQPhotoBrowsing::photoBrowser(sharedThis<VQFriendCircleMySolutionTableViewCell>(), index);
  if (auto d = delegate.lock()) d->handleContentImagesClick(browser);
}

size_t VQFriendCircleMySolutionTableViewCell::numberOfPhotosInPhotoBrowser(services::PhotoBrowser&) { return photos.size(); }

std::optional<services::BrowserPhoto> VQFriendCircleMySolutionTableViewCell::photoAtIndex(services::PhotoBrowser&, size_t index) {
  // An out-of-range index yields no photo instead of reading past the list.
  if (index >= photos.size()) return std::nullopt;
  return services::BrowserPhoto::withURL(photos[index]);
}

void VQFriendCircleMySolutionTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  timeLabel->setFrame({15, 10, width - 30, 20});
  const double text = contentHeight(model.content);
  contentLabel->setFrame({15, 36, width - 30, text});
  const double side = earlierSide();
  for (size_t i = 0; i < items_.size(); ++i) {
    // The grid starts 10 points below the text, three columns from x = 15.
    items_[i]->setFrame({15 + double(i % 3) * (side + 10), 46 + text + double(i / 3) * (side + 10), side, side});
  }
}

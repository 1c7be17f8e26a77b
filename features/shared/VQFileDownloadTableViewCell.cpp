/*
 * Builds the attachment row in code and registers that builder as the nib kNibName, so the table
 * can dequeue it. refreshView copies a model's icon, name and size into the labels and image. The
 * status setters pass straight through to the progress view. A button tap, wired in awakeFromNib,
 * reports the cell's tag to the delegate; the list sets that tag to the row's section.
 */
#include "features/shared/VQFileDownloadTableViewCell.h"

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "features/shared/VQFileDownloadProgressView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {
constexpr double kInset = 15;
constexpr double kIconSide = 25;
constexpr double kButtonSide = VQFileDownloadProgressView::kSide;
constexpr double kButtonTouchSide = 44;  // the button reaches beyond the 18-point face
}  // namespace

VQFileDownloadTableViewCell::VQFileDownloadTableViewCell() {
  // The reuse identifier is the nib name, matching what the list registers and dequeues.
  setReuseIdentifier(kNibName);
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  fileImageView = std::make_shared<ui::ImageView>(gfx::Rect{kInset, 10, kIconSide, kIconSide});
  fileNameLabel = std::make_shared<ui::Label>();
  fileSizeLabel = std::make_shared<ui::Label>();
  fileSizeLabel->setTextColor(VQColor::color999());
  progressView = std::make_shared<VQFileDownloadProgressView>();
  downloadButton = ui::Button::make();
  auto& content = contentView();
  content.addSubview(fileImageView);
  content.addSubview(fileNameLabel);
  content.addSubview(fileSizeLabel);
  content.addSubview(progressView);
  content.addSubview(downloadButton);
}

void VQFileDownloadTableViewCell::registerNib() {
  // Each load of the nib yields one freshly built cell.
  ui::Nib::registerNib(kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{std::make_shared<VQFileDownloadTableViewCell>()};
  });
}

void VQFileDownloadTableViewCell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  auto self = sharedThis<VQFileDownloadTableViewCell>();
  // Touch-up inside the button calls downloadBtnClick on this cell.
  downloadButton->addTarget<VQFileDownloadTableViewCell, ui::Control>(
      self, &VQFileDownloadTableViewCell::downloadBtnClick, ui::ControlEventTouchUpInside);
}

void VQFileDownloadTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const auto& box = contentView().bounds();
  const double height = cellHeight();
  // The layout uses the fixed 45-point cellHeight rather than the content height. For a 375-wide
  // cell, buttonX is 375 − 15 − 18 = 342 and the face sits at y 13.5. The touch area starts at 342
  // + 9 − 22 = 329.
  const double buttonX = box.width() - kInset - kButtonSide;
  progressView->setFrame({buttonX, (height - kButtonSide) / 2, kButtonSide, kButtonSide});
  downloadButton->setFrame({buttonX + kButtonSide / 2 - kButtonTouchSide / 2, 0, kButtonTouchSide, height});
  const double textX = kInset + kIconSide + 10;
  const double sizeWidth = 70;
  // Continuing the example, the size label spans x 262 to 332. The name label starts at 15 + 25 +
  // 10 = 50 with width 342 − 20 − 70 − 50 = 202. On narrow cells the width is floored at zero.
  fileSizeLabel->setFrame({buttonX - 10 - sizeWidth, 0, sizeWidth, height});
  fileNameLabel->setFrame({textX, 0, std::max(0.0, buttonX - 20 - sizeWidth - textX), height});
}

void VQFileDownloadTableViewCell::refreshView() {
  // Without a model, the cell keeps whatever it last showed.
  if (!dataModel) return;
  VQWebImage::setImage(fileImageView, dataModel->fileIcon);
  fileNameLabel->setText(dataModel->fileName);
  fileSizeLabel->setText(dataModel->fileSize);
}

void VQFileDownloadTableViewCell::changeWithProgress(double progress) { progressView->changeWithProgress(progress); }
void VQFileDownloadTableViewCell::makeNormalStatus() { progressView->makeNormalStatus(); }
void VQFileDownloadTableViewCell::makePauseStatus() { progressView->makePauseStatus(); }
void VQFileDownloadTableViewCell::makeDownloadingStatus() { progressView->makeDownloadingStatus(); }
void VQFileDownloadTableViewCell::makeFinishStatus() { progressView->makeFinishStatus(); }

void VQFileDownloadTableViewCell::downloadBtnClick(ui::Control&) {
  // If the delegate has expired, the tap is dropped.
  if (auto target = delegate.lock()) target->handleDownloadBtnClick(tag());
}

/*
 * Builds the two picture rows in code. makeFromLayout makes a cell with a title on the left and a
 * picture before the right-hand arrow, and the layout registry hands it out under the subclass's
 * name. awakeFromNib then sets how the picture fills and whether it is round. viewWithTitle fills
 * both and starts loading the remote picture over the subclass's placeholder.
 */
#include "core/ui/VQRightImageTableViewCell.h"

#include "core/ui/VQWebImage.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kRowHeight = 70;

}  // namespace

VQRightImageTableViewCell::VQRightImageTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kNibName) {}

template <typename T>
std::shared_ptr<T> VQRightImageTableViewCell::makeFromLayout(gfx::Size picture) {
  auto cell = std::make_shared<T>();
  // The subclass inherits the base constructor's identifier, so the reuse identifier is set again
  // to T's own name.
  cell->setReuseIdentifier(T::kNibName);
  const double width = ui::Screen::main().bounds().width();
  cell->setFrame({0, 0, width, kRowHeight});
  auto title = std::make_shared<ui::Label>(gfx::Rect{15, 0, width / 2, kRowHeight});
  title->setFont(gfx::Font::systemFont(15));
  title->setAutoresizingMask(ui::AutoresizingFlexibleHeight);
  cell->contentViewPtr()->addSubview(title);
  // Before the arrow at the right edge, centred in whatever height the row is given.
  auto view = std::make_shared<ui::ImageView>(
      gfx::Rect{width - 40 - picture.width, (kRowHeight - picture.height) / 2, picture.width, picture.height});
  // In the 70-point row the picture's top is 10 for the 50 × 50 avatar and 14 for the 30 × 42
  // photo.
  view->setAutoresizingMask(ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);
  cell->contentViewPtr()->addSubview(view);
  // The cell keeps only weak references; the content view owns the subviews.
  cell->titleLabel = title;
  cell->rightImageView = view;
  return cell;
}

void VQRightImageTableViewCell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  auto picture = rightImageView.lock();
  if (!picture) return;
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  if (roundsPicture()) {
    // Half the width rounds the 50 × 50 avatar into a circle; the photo row keeps square corners.
    picture->layer().cornerRadius = picture->frame().width() / 2;
    picture->layer().masksToBounds = true;
  }
}

void VQRightImageTableViewCell::viewWithTitle(const std::string& title, const std::string& icon) {
  if (auto label = titleLabel.lock()) label->setText(title);
  auto picture = rightImageView.lock();
  if (!picture) return;
  // Recorded only when the picture view still exists.
  iconAddress_ = icon;
  VQWebImage::setImage(picture, icon, placeholderName());
}

void registerRightImageCellLayouts() {
  ui::Nib::registerNib(VQRightImageTableViewCell::kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{
        VQRightImageTableViewCell::makeFromLayout<VQRightImageTableViewCell>({50, 50})};
  });
  ui::Nib::registerNib(VQRight57ImageTableViewCell::kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{
        VQRightImageTableViewCell::makeFromLayout<VQRight57ImageTableViewCell>(VQRight57ImageTableViewCell::kPhotoSize)};
  });
}

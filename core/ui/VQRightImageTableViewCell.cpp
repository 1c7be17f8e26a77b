#include "core/ui/VQRightImageTableViewCell.h"


#include "platform/gfx/Image.h"
#include "platform/services/ImageLoader.h"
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
std::shared_ptr<T> VQRightImageTableViewCell::makeFromLayout(double side) {
  auto cell = std::make_shared<T>();
  cell->setReuseIdentifier(T::kNibName);
  const double width = ui::Screen::main().bounds().width();
  cell->setFrame({0, 0, width, kRowHeight});
  auto title = std::make_shared<ui::Label>(gfx::Rect{15, 0, width / 2, kRowHeight});
  title->setFont(gfx::Font::systemFont(15));
  cell->contentViewPtr()->addSubview(title);
  auto picture = std::make_shared<ui::ImageView>(gfx::Rect{width - 40 - side, (kRowHeight - side) / 2, side, side});
  cell->contentViewPtr()->addSubview(picture);
  cell->titleLabel = title;
  cell->rightImageView = picture;
  return cell;
}

void VQRightImageTableViewCell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  auto picture = rightImageView.lock();
  if (!picture) return;
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  if (roundsPicture()) {
    picture->layer().cornerRadius = picture->frame().width() / 2;
    picture->layer().masksToBounds = true;
  }
}

void VQRightImageTableViewCell::viewWithTitle(const std::string& title, const std::string& icon) {
  if (auto label = titleLabel.lock()) label->setText(title);
  auto picture = rightImageView.lock();
  if (!picture) return;
  iconAddress_ = icon;
  picture->setImageNamed(placeholderName());
  // The picture replaces the placeholder when it arrives, unless the row has been given another
  // address since (an empty one included).
  services::ImageLoader::shared().setImage(picture, icon);
}

void registerRightImageCellLayouts() {
  ui::Nib::registerNib(VQRightImageTableViewCell::kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{
        VQRightImageTableViewCell::makeFromLayout<VQRightImageTableViewCell>(50)};
  });
  ui::Nib::registerNib(VQRight57ImageTableViewCell::kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{
        VQRightImageTableViewCell::makeFromLayout<VQRight57ImageTableViewCell>(57)};
  });
}

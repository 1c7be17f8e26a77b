/*
 * A grid cell for one hot entry. The constructor builds an icon view and a centred caption,
 * refreshWithData fills them from the entry's "icon" and "name" strings, and layoutSubviews puts a
 * square icon as wide as the cell above the caption.
 */
#include "features/information/VQInformationSearchBGViewItemCell.h"

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

VQInformationSearchBGViewItemCell::VQInformationSearchBGViewItemCell() {
  itemImageView = std::make_shared<ui::ImageView>();
  itemImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  itemTitle = std::make_shared<ui::Label>();
  itemTitle->setFont(VQFont::subinfoFont());
  itemTitle->setTextColor(VQColor::color666());
  itemTitle->setTextAlignment(gfx::TextAlignment::Center);
  contentView().addSubview(itemImageView);
  contentView().addSubview(itemTitle);
}

void VQInformationSearchBGViewItemCell::refreshWithData(const base::Value& entry) {
  const std::string icon = base::stringValue(entry, "icon");
  VQWebImage::setImage(itemImageView, icon);
  itemTitle->setText(base::stringValue(entry, "name"));
}

void VQInformationSearchBGViewItemCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  itemImageView->setFrame({0, 0, width, width});
  // The caption starts 10 points left of the cell and is 20 wider, so a long name may run past the
  // cell's sides. It takes the height left under the icon, 60 − 40 = 20 in the panel's items.
  itemTitle->setFrame({-10, width, width + 20, contentView().bounds().height() - width});
}

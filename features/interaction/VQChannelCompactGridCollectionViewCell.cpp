/*
 * A collection cell whose only content is a centred 13-pt label. layoutSubviews stretches the
 * label over the content view on each pass.
 */
#include "features/interaction/VQChannelCompactGridCollectionViewCell.h"

#include "platform/ui/Label.h"

VQChannelCompactGridCollectionViewCell::VQChannelCompactGridCollectionViewCell() {
  contentLabel_ = std::make_shared<ui::Label>();
  contentLabel_->setTextAlignment(gfx::TextAlignment::Center);
  contentLabel_->setFont(gfx::Font::systemFont(13));
  contentView().addSubview(contentLabel_);
}

void VQChannelCompactGridCollectionViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  contentLabel_->setFrame(contentView().bounds());
}

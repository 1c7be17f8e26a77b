#include "features/personal/VQFeedbackTagCollectionViewCell.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

VQFeedbackTagCollectionViewCell::VQFeedbackTagCollectionViewCell() {
  tagButton = ui::Button::make();
  tagButton->titleLabel().setFont(VQFont::describeFont());
  // The marks of every row line up under one another, whatever the length of the names.
  tagButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  // The item takes the tap: the button only draws.
  tagButton->setUserInteractionEnabled(false);
  contentView().addSubview(tagButton);
}

void VQFeedbackTagCollectionViewCell::configure(const std::string& title, bool selected) {
  tagButton->setTitle(title);
  tagButton->setTitleColor(selected ? VQColor::themeColor() : VQColor::color333());
  tagButton->setImageNamed(selected ? kSelectedImage : kUnselectedImage);
}

void VQFeedbackTagCollectionViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  tagButton->setFrame(contentView().bounds());
}

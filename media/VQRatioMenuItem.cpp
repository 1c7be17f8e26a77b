/*
 * Makes the ratio cells and fills in their label. initWithFrame wraps the action in a tap
 * recogniser, and each refreshView call builds the label once, then sets its text from dataModel.
 */
#include "media/VQRatioMenuItem.h"

#include "core/ui/theme/VQFont.h"
#include "platform/base/Strings.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<VQRatioMenuItem> VQRatioMenuItem::initWithFrame(const gfx::Rect& frame, Action action) {
  auto item = std::make_shared<VQRatioMenuItem>(frame);
  item->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(std::move(action)));
  return item;
}

VQRatioMenuItem::VQRatioMenuItem(const gfx::Rect& frame) : View(frame) {}

void VQRatioMenuItem::refreshView() {
  // The label is made on the first refresh only, sized to the bounds and stretching with them, so
  // later refreshes just change the text.
  if (!label_) {
    label_ = std::make_shared<ui::Label>(bounds());
    label_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    label_->setTextAlignment(gfx::TextAlignment::Center);
    label_->setTextColor(gfx::Color::blackColor());
    label_->setFont(VQFont::describeFont());
    addSubview(label_);
  }
  // Without a model the cell shows empty text. A fixed 16 by 9 model shows "16 : 9".
  if (!dataModel) return label_->setText("");
  label_->setText(dataModel->isFreedom ? std::string("自定义")
                                       : base::format("%zd : %zd", dataModel->width, dataModel->height));
}

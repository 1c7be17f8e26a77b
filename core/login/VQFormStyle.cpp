/*
 * Shared styling for the login forms. styleField puts a 20-point blank left view in front of the
 * text as an inset and gives the field a thin rounded border in the plain border colour, the
 * colour VQEditBorderObservation restores when editing ends. styleMainButton gives a button solid
 * theme-colour images for its normal and highlighted states.
 */
#include "core/login/VQFormStyle.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"

namespace VQFormStyle {

void styleField(ui::TextField& field) {
  // Shown in every mode, so the text always starts 20 points in.
  auto inset = std::make_shared<ui::View>(gfx::Rect{0, 0, 20, 40});
  field.setLeftView(inset);
  field.setLeftViewMode(ui::TextFieldViewMode::Always);
  field.layer().cornerRadius = 4;
  field.layer().borderWidth = 0.7;
  field.layer().borderColor = VQColor::borderColor();
}

void styleMainButton(ui::Button& button) {
  button.setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::themeColor()), ui::ControlStateNormal);
  button.setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::buttonHighLightColor()),
                            ui::ControlStateHighlighted);
  button.layer().cornerRadius = 4;
  // Clipping keeps the background images inside the rounded corners.
  button.layer().masksToBounds = true;
}

}  // namespace VQFormStyle

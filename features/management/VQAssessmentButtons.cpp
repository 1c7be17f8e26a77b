/*
 * Styles the refuse and pass buttons through one shared helper, so the two differ only in their
 * pictures and in the colour their background takes while pressed: the theme colour for refuse, a
 * fixed blue for pass.
 */
#include "features/management/VQAssessmentButtons.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Button.h"

namespace VQAssessmentButtons {

namespace {

void style(ui::Button& button, const std::string& title, const char* normalImage, const char* highlightedImage,
           const gfx::Color& highlightedBackground) {
  button.setTitle(title);
  button.setImageNamed(normalImage);
  button.setImageNamed(highlightedImage, ui::ControlStateHighlighted);
  // Both states get a one-colour image as background, clear when normal and the given colour when
  // highlighted; together with the white highlighted title the pressed button reads as filled.
  button.setBackgroundImage(VQColorToImage::createImageWithColor(gfx::Color::clearColor()));
  button.setBackgroundImage(VQColorToImage::createImageWithColor(highlightedBackground), ui::ControlStateHighlighted);
  button.setTitleColor(VQColor::color333());
  button.setTitleColor(gfx::Color::whiteColor(), ui::ControlStateHighlighted);
}

}  // namespace

void styleRefuseButton(ui::Button& button, const std::string& title) {
  style(button, title, "Manager_拒绝-正常", "Manager_拒绝-点击", VQColor::themeColor());
}

void stylePassButton(ui::Button& button, const std::string& title) {
  style(button, title, "Manager_通过-正常", "Manager_通过-点击", gfx::Color::rgb255(24, 157, 231));
}

}  // namespace VQAssessmentButtons

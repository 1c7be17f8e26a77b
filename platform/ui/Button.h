#pragma once
// A button: titles, title colours, images and background images per state (normal, highlighted,
// selected, disabled; a state without its own value shows the normal one), laid out as an image
// followed by the title, placed in the content rectangle by the content's horizontal alignment
// (centred unless told otherwise) and centred vertically.
#include <map>
#include <optional>
#include <string>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Control.h"

namespace ui {

class ImageView;
class Label;

enum class ButtonType { Custom, System };

class Button : public Control {
 public:
  explicit Button(ButtonType type = ButtonType::Custom);
  Button(ButtonType type, const gfx::Rect& frame);
  static std::shared_ptr<Button> make(ButtonType type = ButtonType::Custom);

  ButtonType buttonType() const { return type_; }

  void setTitle(std::optional<std::string> title, unsigned state = ControlStateNormal);
  std::optional<std::string> titleForState(unsigned state) const;
  void setTitleColor(std::optional<gfx::Color> color, unsigned state = ControlStateNormal);
  gfx::Color titleColorForState(unsigned state) const;
  // A styled title: where a state has one (or takes the normal one), it is shown instead of the
  // plain title, in its own fonts and colours.
  void setAttributedTitle(std::optional<gfx::AttributedString> title, unsigned state = ControlStateNormal);
  std::optional<gfx::AttributedString> attributedTitleForState(unsigned state) const;
  void setImage(gfx::ImagePtr image, unsigned state = ControlStateNormal);
  // The bundle's image of that name (see gfx::Image::named). The name is kept even when no such
  // image exists, so that an image-only button still has a name to be found and spoken by.
  void setImageNamed(const std::string& name, unsigned state = ControlStateNormal);
  gfx::ImagePtr imageForState(unsigned state) const;
  // The name of the state's image when it was set by name, else empty.
  std::string imageNameForState(unsigned state) const;
  void setBackgroundImage(gfx::ImagePtr image, unsigned state = ControlStateNormal);
  gfx::ImagePtr backgroundImageForState(unsigned state) const;

  // What the button shows in its current state (the styled title's text when it has one).
  std::string currentTitle() const;
  gfx::Color currentTitleColor() const { return titleColorForState(state()); }
  gfx::ImagePtr currentImage() const { return imageForState(state()); }
  std::string currentImageName() const { return imageNameForState(state()); }
  gfx::ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

  // The label and image view the button lays out (fonts are set on the label).
  Label& titleLabel() const { return *titleLabel_; }
  ImageView& imageView() const { return *imageView_; }

  gfx::EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(gfx::EdgeInsets insets) { contentInsets_ = insets; setNeedsLayout(); }
  gfx::EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(gfx::EdgeInsets insets) { titleInsets_ = insets; setNeedsLayout(); }
  gfx::EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(gfx::EdgeInsets insets) { imageInsets_ = insets; setNeedsLayout(); }
  bool adjustsImageWhenHighlighted() const { return adjustsImage_; }
  void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImage_ = adjusts; }

  void setEnabled(bool enabled) override;
  void setSelected(bool selected) override;
  void setHighlighted(bool highlighted) override;
  void layoutSubviews() override;
  gfx::Size sizeThatFits(gfx::Size size) const override;
  gfx::Size intrinsicContentSize() const override { return sizeThatFits({}); }
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;
  // The label set, else the current title, else the current image's name.
  std::string accessibilityLabel() const override;

 private:
  struct StateImage {
    gfx::ImagePtr image;
    std::string name;  // empty when set as a bitmap
  };

  template <typename T>
  static std::optional<T> lookup(const std::map<unsigned, T>& values, unsigned state);
  void refresh();

  ButtonType type_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, gfx::Color> titleColors_;
  std::map<unsigned, gfx::AttributedString> attributedTitles_;
  std::map<unsigned, StateImage> images_;
  std::map<unsigned, gfx::ImagePtr> backgroundImages_;
  gfx::EdgeInsets contentInsets_;
  gfx::EdgeInsets titleInsets_;
  gfx::EdgeInsets imageInsets_;
  bool adjustsImage_ = true;
};

}  // namespace ui

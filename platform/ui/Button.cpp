/*
 * Builds a button from tables kept per control state. Titles, attributed titles, colours, images
 * and background images sit in maps keyed by state bits, and lookup resolves the current state
 * with fallbacks. Every setter and state change ends in refresh, which pushes the resolved title,
 * colour and image into the label and image view and marks layout and display. layoutSubviews puts
 * the image and title side by side inside the content insets by the horizontal alignment,
 * sizeThatFits adds up the same pieces, and draw paints only the background image.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/gfx/DrawingContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ui {

Button::Button(ButtonType type) : Button(type, gfx::Rect{}) {}

Button::Button(ButtonType type, const gfx::Rect& frame)
    : Control(frame), type_(type), titleLabel_(std::make_shared<Label>()), imageView_(std::make_shared<ImageView>()) {
  // System buttons use a 15-point font, others 18.
  titleLabel_->setFont(gfx::Font::systemFont(type == ButtonType::System ? 15 : 18));
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  imageView_->setContentMode(ContentMode::Center);
  setOpaque(false);
  // The image view is added first, so the title label sits above it.
  addSubview(imageView_);
  addSubview(titleLabel_);
  // Applies the still-empty tables once, so the label starts with the type's default title colour.
  refresh();
}

std::shared_ptr<Button> Button::make(ButtonType type) { return std::make_shared<Button>(type); }

template <typename T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& values, unsigned state) {
  // Example: for highlighted plus selected, with entries only for selected and normal, there is no
  // exact match and the selected bit is set, so the selected entry wins. With only a normal entry,
  // normal wins. Other combined bits, such as disabled, fall straight to normal.
  if (auto it = values.find(state); it != values.end()) return it->second;
  // Highlighted while selected falls back to selected, then to normal.
  if (state & ControlStateSelected) {
    if (auto it = values.find(ControlStateSelected); it != values.end()) return it->second;
  }
  if (auto it = values.find(ControlStateNormal); it != values.end()) return it->second;
  return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, unsigned state) {
  // Passing nothing removes the state's entry, so lookup falls back for that state again.
  if (title) titles_[state] = *title;
  else titles_.erase(state);
  refresh();
}

std::optional<std::string> Button::titleForState(unsigned state) const { return lookup(titles_, state); }

void Button::setAttributedTitle(std::optional<gfx::AttributedString> title, unsigned state) {
  if (title) attributedTitles_[state] = *title;
  else attributedTitles_.erase(state);
  refresh();
}

std::optional<gfx::AttributedString> Button::attributedTitleForState(unsigned state) const {
  return lookup(attributedTitles_, state);
}

void Button::setTitleColor(std::optional<gfx::Color> color, unsigned state) {
  if (color) titleColors_[state] = *color;
  else titleColors_.erase(state);
  refresh();
}

gfx::Color Button::titleColorForState(unsigned state) const {
  if (auto c = lookup(titleColors_, state)) return *c;
  // With no colour set for the state, system buttons use a fixed colour when disabled, the tint at
  // 0.2 alpha when highlighted, and the tint otherwise. Other types get white.
  if (type_ == ButtonType::System) {
    if (state & ControlStateDisabled) return gfx::Color::white(0.5, 0.5);
    return state & ControlStateHighlighted ? tintColor().withAlpha(0.2) : tintColor();
  }
  return gfx::Color::whiteColor();
}

void Button::setImage(gfx::ImagePtr image, unsigned state) {
  if (image) images_[state] = {std::move(image), {}};
  else images_.erase(state);
  refresh();
}

void Button::setImageNamed(const std::string& name, unsigned state) {
  if (name.empty()) {
    setImage(nullptr, state);
    return;
  }
  // The name is kept beside the image for imageNameForState, the debug text and the accessibility
  // fallback.
  images_[state] = {gfx::Image::named(name), name};
  refresh();
}

gfx::ImagePtr Button::imageForState(unsigned state) const {
  auto entry = lookup(images_, state);
  return entry ? entry->image : nullptr;
}

std::string Button::imageNameForState(unsigned state) const {
  auto entry = lookup(images_, state);
  return entry ? entry->name : std::string();
}

void Button::setBackgroundImage(gfx::ImagePtr image, unsigned state) {
  if (image) backgroundImages_[state] = std::move(image);
  else backgroundImages_.erase(state);
  refresh();
}

gfx::ImagePtr Button::backgroundImageForState(unsigned state) const {
  // A missing entry becomes a null image.
  return lookup(backgroundImages_, state).value_or(nullptr);
}

std::string Button::currentTitle() const {
  // An attributed title for the state wins over a plain one.
  if (auto styled = attributedTitleForState(state())) return styled->string();
  return titleForState(state()).value_or("");
}

void Button::setEnabled(bool enabled) {
  // Each state setter calls refresh after the base has updated state(), so the subviews show the
  // new state's values.
  Control::setEnabled(enabled);
  refresh();
}

void Button::setSelected(bool selected) {
  Control::setSelected(selected);
  refresh();
}

void Button::setHighlighted(bool highlighted) {
  Control::setHighlighted(highlighted);
  refresh();
}

void Button::refresh() {
  if (auto styled = attributedTitleForState(state())) titleLabel_->setAttributedText(*styled);
  else titleLabel_->setText(currentTitle());
  titleLabel_->setTextColor(currentTitleColor());
  imageView_->setImage(currentImage());
  setNeedsLayout();
  setNeedsDisplay();
}

void Button::layoutSubviews() {
  Control::layoutSubviews();
  const gfx::Rect content = bounds().inset(contentInsets_);
  const gfx::Size imageSize = currentImage() ? currentImage()->size() : gfx::Size{};
  const gfx::Size titleSize = currentTitle().empty() ? gfx::Size{} : titleLabel_->sizeThatFits({});
  // room is the width left for the title after the image, and the title is clipped to it. Example:
  // content 100 wide, image 20, title wanting 120: room 80, titleWidth 80, centred x = midX - 50.
  const double room = std::max(0.0, content.width() - imageSize.width);
  double titleWidth = std::min(titleSize.width, room);
  double x = content.midX() - (imageSize.width + titleWidth) / 2;
  switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Center: break;
    case ContentHorizontalAlignment::Left: x = content.minX(); break;
    case ContentHorizontalAlignment::Right: x = content.maxX() - imageSize.width - titleWidth; break;
    case ContentHorizontalAlignment::Fill:
      // The title takes all the room the image leaves.
      x = content.minX();
      titleWidth = room;
      break;
  }
  const gfx::Rect imageRect{x, content.midY() - imageSize.height / 2, imageSize.width, imageSize.height};
  // The title follows the image directly, and both are centred vertically; each is then narrowed
  // by its own insets.
  const gfx::Rect titleRect{x + imageSize.width, content.midY() - titleSize.height / 2, titleWidth, titleSize.height};
  imageView_->setFrame(imageRect.inset(imageInsets_));
  titleLabel_->setFrame(titleRect.inset(titleInsets_));
}

gfx::Size Button::sizeThatFits(gfx::Size) const {
  const gfx::Size imageSize = currentImage() ? currentImage()->size() : gfx::Size{};
  const gfx::Size titleSize = currentTitle().empty() ? gfx::Size{} : titleLabel_->sizeThatFits({});
  // The size passed in is ignored. Widths add and heights take the larger, plus the content
  // insets; image and title insets are not counted.
  return {imageSize.width + titleSize.width + contentInsets_.left + contentInsets_.right,
          std::max(imageSize.height, titleSize.height) + contentInsets_.top + contentInsets_.bottom};
}

void Button::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  // Only the background image is drawn here; the title and image are drawn by the subviews.
  if (auto background = currentBackgroundImage()) context.drawImage(background, bounds());
}

std::string Button::debugDetails() const {
  // The control state, image name and label are appended only when they are not empty.
  std::string d = "title=\"" + currentTitle() + "\"";
  const std::string state = Control::debugDetails();
  if (!state.empty()) d += " " + state;
  if (const std::string name = currentImageName(); !name.empty()) d += " image=\"" + name + "\"";
  if (const std::string& label = View::accessibilityLabel(); !label.empty()) d += " label=\"" + label + "\"";
  return d;
}

// Falls back in order: a label that was set, the current title, then the current image's name. An
// image-only button given by name can still be found that way.
std::string Button::accessibilityLabel() const {
  if (std::string label = View::accessibilityLabel(); !label.empty()) return label;
  if (std::string title = currentTitle(); !title.empty()) return title;
  return currentImageName();
}

}  // namespace ui

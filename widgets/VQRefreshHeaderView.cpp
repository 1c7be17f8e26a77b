/*
 * Builds the pull-to-refresh header's own label, arrow and spinner in prepare and keeps weak
 * references to them. placeSubviews positions them on each layout pass, and setState switches the
 * text, the arrow's turn and the spinner for each state. templateImage recolours the arrow image
 * to the label colour.
 */
#include "widgets/VQRefreshHeaderView.h"

#include <numbers>

#include "core/ui/RXCategory.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// The arrow drawn as a template: its shape (alpha) in the given colour.
gfx::ImagePtr templateImage(const gfx::ImagePtr& image, const gfx::Color& color) {
  // With no image the arrow shows nothing.
  if (!image) return nullptr;
  // A copy of the RGBA bytes, four per pixel; the i + 3 bound skips a trailing partial pixel.
  std::vector<uint8_t> pixels(image->rgba().begin(), image->rgba().end());
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
    pixels[i] = color.red8();
    pixels[i + 1] = color.green8();
    pixels[i + 2] = color.blue8();
    // Alpha is scaled by the colour's alpha and rounded: 200 at alpha 1 stays 200, and at 0.5 it
    // becomes 100.
    pixels[i + 3] = static_cast<uint8_t>(pixels[i + 3] * color.alpha() + 0.5);
  }
  return gfx::Image::make(image->pixelWidth(), image->pixelHeight(), std::move(pixels), image->scale(),
                          image->orientation());
}

}  // namespace

std::shared_ptr<VQRefreshHeaderView> VQRefreshHeaderView::headerWithRefreshingBlock(RefreshingBlock block) {
  return create<VQRefreshHeaderView>(std::move(block));
}

void VQRefreshHeaderView::prepare() {
  ui::RefreshHeader::prepare();
  const gfx::Rect f = frame();
  setFrame({f.x(), f.y(), f.width(), kHeight});

  auto statusLabel = std::make_shared<ui::Label>();
  statusLabel->setTextColor(textColor());
  statusLabel->setFont(gfx::Font::systemFont(15));
  statusLabel->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(statusLabel);
  label = statusLabel;

  auto arrow = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, kArrowSide, kArrowSide});
  // The colour is read back from the label, so the arrow matches the text.
  arrow->setImage(templateImage(gfx::Image::named(kArrowImageName), statusLabel->textColor()));
  arrow->setTintColor(statusLabel->textColor());
  arrow->setContentMode(ui::ContentMode::ScaleAspectFit);
  addSubview(arrow);
  logo = arrow;

  auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
  addSubview(spinner);
  loading = spinner;
}

void VQRefreshHeaderView::placeSubviews() {
  ui::RefreshHeader::placeSubviews();
  auto statusLabel = label.lock();
  auto arrow = logo.lock();
  auto spinner = loading.lock();
  if (!statusLabel || !arrow || !spinner) return;
  const gfx::Rect b = bounds();
  // Shifted 20 pt right while keeping the full width.
  statusLabel->setFrame({b.x() + 20, b.y(), b.width(), b.height()});
  // The x position comes from the main screen's width, not the header's: a 375-wide screen gives
  // 157.5. Vertically it is centred on the label.
  arrow->setCenter({ui::Screen::main().bounds().width() / 2 - 30, RXCategory::centerY(*statusLabel)});
  // The spinner sits where the arrow is, taking its place while refreshing.
  spinner->setCenter(arrow->center());
}

void VQRefreshHeaderView::setState(ui::RefreshState state) {
  // A repeated state is ignored, so arrow animations are not restarted.
  if (state == this->state()) return;
  ui::RefreshHeader::setState(state);
  auto statusLabel = label.lock();
  auto arrow = logo.lock();
  auto spinner = loading.lock();
  // Before prepare, or once these views are gone, only the base state changes.
  if (!statusLabel || !arrow || !spinner) return;
  auto turnArrow = [arrow](double angle) {
    ui::View::animate(kArrowTurnDuration, [arrow, angle] { arrow->setTransform(gfx::AffineTransform::makeRotation(angle)); });
  };
  switch (state) {
    case ui::RefreshState::Idle:
      spinner->stopAnimating();
      arrow->setHidden(false);
      statusLabel->setText(kIdleText);
      turnArrow(0);
      break;
    case ui::RefreshState::Pulling:
      spinner->stopAnimating();
      arrow->setHidden(false);
      statusLabel->setText(kPullingText);
      // A half turn while pulling; the idle state turns it back to 0.
      turnArrow(-std::numbers::pi);
      break;
    case ui::RefreshState::Refreshing:
      statusLabel->setText(kRefreshingText);
      arrow->setHidden(true);
      spinner->startAnimating();
      break;
    // Other states leave the subviews as they are.
    default:
      break;
  }
}

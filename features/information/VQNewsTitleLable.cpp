/*
 * Sets up one channel-bar title label: its text, its measured size, and setScale's blend between
 * grey at 16/18 size and red at full size.
 */
#include "features/information/VQNewsTitleLable.h"

#include "platform/gfx/TextMetrics.h"

VQNewsTitleLable::VQNewsTitleLable(const std::string& title) {
  setTextAlignment(gfx::TextAlignment::Center);
  setFont(gfx::Font::systemFont(18));
  setTitle(title);
  setScale(0);
}

void VQNewsTitleLable::setTitle(const std::string& title) {
  setText(title);
  gfx::TextLayoutOptions options;
  options.maxHeight = 100;
  titleSize_ = title.empty() ? gfx::Size{} : gfx::TextMetrics::boundingSize(title, font(), options);
}

void VQNewsTitleLable::setScale(double scale) {
  scale_ = scale;
  // Scale 0 gives grey (0.564, 0.564, 0.564) and scale 1 gives red (0.913, 0.055, 0.055), with
  // each channel moving linearly between them.
  setTextColor(gfx::Color::rgba(0.564 + 0.349 * scale, 0.564 - 0.509 * scale, 0.564 - 0.509 * scale, 1));
  // Scale 0 draws the label at 16/18 (about 0.889) of its 18-pt size, and scale 1 draws it at full
  // size.
  const double factor = 16.0 / 18.0 + (2.0 / 18.0) * scale;
  setTransform(gfx::AffineTransform::makeScale(factor, factor));
}

/*
 * Builds the category bar's title labels: centred system text whose colour follows setScale, with
 * the title's measured size kept for layout.
 */
#include "features/study/VQStudyVideoTitleLabel.h"

#include <limits>

#include "platform/gfx/TextMetrics.h"

VQStudyVideoTitleLabel::VQStudyVideoTitleLabel() {
  setTextAlignment(gfx::TextAlignment::Center);
  setFont(gfx::Font::systemFont(kFontSize));
  setTextColor(gfx::Color::white(0.3, 1));
  // Overrides the white set just above with the unselected grey.
  setScale(0);
}

VQStudyVideoTitleLabel::VQStudyVideoTitleLabel(const std::string& title) : VQStudyVideoTitleLabel() { setTitle(title); }

void VQStudyVideoTitleLabel::setScale(double scale) {
  scale_ = scale;
  // Scale 0 gives grey (0.564, 0.564, 0.564), and scale 1 gives red (0.913, 0.055, 0.055).
  setTextColor(gfx::Color::rgba(0.564 + 0.349 * scale, 0.564 - 0.509 * scale, 0.564 - 0.509 * scale, 1));
}

void VQStudyVideoTitleLabel::setTitle(const std::string& title) {
  setText(title);
  titleSize_ = sizeOfTitle(title);
}

gfx::Size VQStudyVideoTitleLabel::sizeOfTitle(const std::string& title) {
  if (title.empty()) return {0, 0};
  gfx::TextLayoutOptions options;
  // With unbounded width, a title measures on one line.
  options.maxWidth = std::numeric_limits<float>::max();
  options.maxHeight = 100;
  return gfx::TextMetrics::boundingSize(title, gfx::Font::systemFont(kFontSize), options);
}

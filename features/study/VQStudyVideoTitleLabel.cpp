#include "features/study/VQStudyVideoTitleLabel.h"

#include <limits>

#include "platform/gfx/TextMetrics.h"

VQStudyVideoTitleLabel::VQStudyVideoTitleLabel() {
  setTextAlignment(gfx::TextAlignment::Center);
  setFont(gfx::Font::systemFont(18));
  setTextColor(gfx::Color::white(0.3, 1));
  setScale(0);
}

VQStudyVideoTitleLabel::VQStudyVideoTitleLabel(const std::string& title) : VQStudyVideoTitleLabel() { setTitle(title); }

void VQStudyVideoTitleLabel::setScale(double scale) {
  scale_ = scale;
  setTextColor(gfx::Color::rgba(0.564 + 0.349 * scale, 0.564 - 0.509 * scale, 0.564 - 0.509 * scale, 1));
}

void VQStudyVideoTitleLabel::setTitle(const std::string& title) {
  setText(title);
  if (title.empty()) {
    titleSize_ = {0, 0};
    return;
  }
  gfx::TextLayoutOptions options;
  options.maxWidth = std::numeric_limits<float>::max();
  options.maxHeight = 100;
  titleSize_ = gfx::TextMetrics::boundingSize(title, font(), options);
}

#pragma once
// One title of a category home's bar: grey when not selected, red when selected, in between while
// a swipe goes from one page to the next.
#include <string>

#include "platform/gfx/Geometry.h"
#include "platform/ui/Label.h"

class VQStudyVideoTitleLabel : public ui::Label {
 public:
  static constexpr double kFontSize = 18;

  VQStudyVideoTitleLabel();
  explicit VQStudyVideoTitleLabel(const std::string& title);

  double scale() const { return scale_; }
  void setScale(double scale);
  // The text's size in the label's font, kept with every new title.
  const gfx::Size& titleSize() const { return titleSize_; }
  // The size a title has in such a label (zero for an empty one), without making the label.
  static gfx::Size sizeOfTitle(const std::string& title);
  void setTitle(const std::string& title);

 private:
  double scale_ = 0;
  gfx::Size titleSize_;
};

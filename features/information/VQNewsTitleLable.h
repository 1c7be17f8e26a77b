#pragma once
// One title of the information tab's channel bar: an 18-pt centred label drawn at 16/18 of its size
// in grey when unselected and at full size in red when selected, blended by `scale` (0 to 1) while
// the pages are swiped.
#include <string>

#include "platform/ui/Label.h"

class VQNewsTitleLable : public ui::Label {
 public:
  explicit VQNewsTitleLable(const std::string& title);

  // The text's size in the label's font (zero for an empty text).
  gfx::Size titleSize() const { return titleSize_; }
  double scale() const { return scale_; }
  void setScale(double scale);
  void setTitle(const std::string& title);

 private:
  gfx::Size titleSize_;
  double scale_ = 0;
};

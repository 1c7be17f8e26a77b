#pragma once
// One tab of the tag bar: a title label and an underline, loaded from the nib "TagBar". The title's
// look runs between selected (red, full size) and unselected (grey, 5/6 size) by a ratio, so that
// the bar can follow a swipe between pages.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class GestureRecognizer;
class Label;
}  // namespace ui

class TagBar;

// What a tab tells its bar.
class TagBarProtocol {
 public:
  virtual ~TagBarProtocol() = default;
  virtual void handleTagBar(int tag, TagBar* lpView) = 0;
};

class TagBar : public ui::View {
 public:
  static constexpr const char* kNibName = "TagBar";
  static constexpr double kTitleFontSize = 18;
  static constexpr double kTitleHeight = 40;

  using ui::View::View;

  // Registers the nib "TagBar" (the layout of a tab) under its name.
  static void registerNib();
  // A tab from the nib with its title in the system font of 18 pt; null when the nib is missing.
  static std::shared_ptr<TagBar> getInstance();

  std::weak_ptr<TagBarProtocol> tagBar_delegate;
  std::weak_ptr<ui::Label> tagBarName;
  std::weak_ptr<ui::View> tagBarLine;
  std::string nameString;

  // The view tag, touches on, and the tap that reports the tab.
  void initIndex(int index);
  // Shows nameString and sizes the tab to the title measured at 18 pt within a height of 40.
  void refreshView();
  // 0 is the selected look, 1 the unselected one; values between blend the two.
  void setTitleLabelWithRatio(double ratio);
  void tagBarBgClick(ui::GestureRecognizer& recognizer);

  // The title colour and scale for a ratio (see setTitleLabelWithRatio).
  static gfx::Color titleColorForRatio(double ratio);
  static double titleScaleForRatio(double ratio);
};

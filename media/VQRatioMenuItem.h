#pragma once
// One cell of the crop screen's ratio strip: "自定义" for the free choice, else "width : height",
// centred in black body text; a tap runs the action given at creation.
#include <functional>
#include <memory>

#include "media/VQImageCropMenuItemModel.h"
#include "platform/ui/View.h"

namespace ui {
class GestureRecognizer;
class Label;
}  // namespace ui

class VQRatioMenuItem : public ui::View {
 public:
  using Action = std::function<void(ui::GestureRecognizer& sender)>;

  // A cell with a tap recogniser that runs the action.
  static std::shared_ptr<VQRatioMenuItem> initWithFrame(const gfx::Rect& frame, Action action);
  explicit VQRatioMenuItem(const gfx::Rect& frame);

  std::shared_ptr<VQImageCropMenuItemModel> dataModel;
  void refreshView();
  const std::shared_ptr<ui::Label>& titleLabel() const { return label_; }

 private:
  std::shared_ptr<ui::Label> label_;
};

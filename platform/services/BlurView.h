#pragma once
// A view that shows what lies beneath it blurred, with a tint over it: used to hide the screen while
// the application is in the background and as the backdrop of the comment panel. A dynamic blur
// follows the content live; a static one is blurred once, when the view arrives in a window.
// Headless, the blurred picture is drawn as a frosted wash: the tint colour when the view has one of
// its own, else translucent white, which is what keeps the content beneath unreadable.
#include <string>

#include "platform/ui/View.h"

namespace services {

class BlurView : public ui::View {
 public:
  static constexpr double kDefaultBlurRadius = 40;

  BlurView();
  explicit BlurView(const gfx::Rect& frame);

  double blurRadius() const { return blurRadius_; }
  void setBlurRadius(double radius);
  bool isDynamic() const { return dynamic_; }
  void setDynamic(bool dynamic);
  // How many times the content beneath was blurred: once per arrival in a window for a static view.
  int blurCount() const { return blurCount_; }

  void didMoveToWindow() override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 private:
  // The tint was set on this view, not inherited from the views around it.
  bool hasOwnTint() const;

  double blurRadius_ = kDefaultBlurRadius;
  bool dynamic_ = true;
  int blurCount_ = 0;
};

}  // namespace services

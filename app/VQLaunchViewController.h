#pragma once
// The first root screen of the window: the launch picture (the server's, else the bundle's) fading
// in, and a skip button counting down the launch seconds. The countdown's end or a touch-down on the
// button runs the finish block once; start-up then replaces this screen.
#include <functional>
#include <memory>

#include "core/ui/VQBaseViewController.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class VQLaunchViewController : public VQBaseViewController {
 public:
  static constexpr double kFadeInDuration = 2.0;

  // Set by start-up after the screen became the root; read only when the screen is done.
  std::function<void()> didFinishedBlock;
  std::shared_ptr<ui::Button> dismissButton;
  std::shared_ptr<ui::ImageView> backgroundView;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // The full-screen picture, transparent until the screen appears and empty until it is decoded.
  void setupBackgoundView();
  // The skip button at the top right, with its countdown started.
  void setupDidmassButton();
  // Runs the finish block, the first time only: the skip and the countdown's end may both come.
  void dismissAction();

 private:
  bool finished_ = false;
};

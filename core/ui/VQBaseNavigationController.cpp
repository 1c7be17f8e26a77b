/*
 * Styles the navigation bar once the view loads and serves as the delegate of the back-swipe
 * recogniser, which may begin only when more than the root screen is on the stack.
 */
#include "core/ui/VQBaseNavigationController.h"

#include "core/ui/theme/VQColorToImage.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/AttributedString.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PanGestureRecognizer.h"

void VQBaseNavigationController::viewDidLoad() {
  ui::NavigationController::viewDidLoad();
  configAttributes();
}

void VQBaseNavigationController::didReceiveMemoryWarning() { ui::NavigationController::didReceiveMemoryWarning(); }

void VQBaseNavigationController::configAttributes() {
  auto& bar = navigationBar();
  // The red comes from a solid-colour image; the clear bar colours keep any tint from covering it.
  bar.setBackgroundImage(VQColorToImage::createImageWithColor(gfx::Color::rgba(231 / 255.0, 30 / 255.0, 30 / 255.0, 1)));
  bar.setBackgroundColor(gfx::Color::clearColor());
  bar.setBarTintColor(gfx::Color::clearColor());
  bar.setTintColor(gfx::Color::whiteColor());

  gfx::TextAttributes title;
  title.foregroundColor = gfx::Color::rgba(1, 1, 1, 1);
  title.font = VQFont::applicationTitleFont();
  bar.setTitleTextAttributes(title);

  // The delegate is this controller itself, shared with the controller's own lifetime.
  std::shared_ptr<ui::GestureRecognizerDelegate> self(shared_from_this(),
                                                       static_cast<ui::GestureRecognizerDelegate*>(this));
  interactivePopGestureRecognizer()->setDelegate(self);
}

bool VQBaseNavigationController::gestureRecognizerShouldBegin(ui::GestureRecognizer&) {
  // With only the root screen there is nothing to pop, so the swipe does not start.
  return viewControllers().size() > 1;
}

#pragma once
// The navigation controller of the login road and of modally presented screens: a red bar with
// white items and title, and a back swipe that starts only above the root screen.
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

class VQBaseNavigationController : public ui::NavigationController, public ui::GestureRecognizerDelegate {
 public:
  void viewDidLoad() override;
  void didReceiveMemoryWarning() override;
  // The bar's red background image, clear bar colours, white items and the white title in the
  // application title font; the controller decides when the back swipe may start.
  void configAttributes();
  // Only while more than one screen is on the stack.
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
};

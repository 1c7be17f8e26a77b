#pragma once
// The base tab bar: the common look of every screen and the red tint of selected tab images.
#include "platform/ui/TabBarController.h"

class VQBaseTabBarViewController : public ui::TabBarController {
 public:
  void viewDidLoad() override;
};

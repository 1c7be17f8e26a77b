#pragma once
// The points and levels screen the me page's first row opens ("VQIntegralManagementViewController"
// of the storyboard "Me"). Until it is built this is its stand-in: a titled empty screen; the me
// page sets nothing on it.
#include "core/ui/VQBaseViewController.h"

class VQIntegralManagementViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQIntegralManagementViewController";

  void viewDidLoad() override {
    VQBaseViewController::viewDidLoad();
    setTitle("积分管理");
  }
};

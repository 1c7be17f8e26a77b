#pragma once
// The list of mutual-help questions, opened by the interaction hub with the module's title.
#include "core/ui/VQBaseViewController.h"

class VQMutuallyViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "Interaction";
  static constexpr const char* kIdentifier = "VQMutuallyViewController";
  void viewDidLoad() override;
};

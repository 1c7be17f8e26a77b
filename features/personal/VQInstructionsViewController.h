#pragma once
// The instructions ("VQInstructionsViewController" of the storyboard "Me", title "功能介绍"): the
// server's page "Personal/Instructions" for the signed-in user.
#include "core/login/VQTokenWebPageViewController.h"

class VQInstructionsViewController : public VQTokenWebPageViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQInstructionsViewController";
  static constexpr const char* kTitle = "功能介绍";
  static constexpr const char* kPath = "Personal/Instructions";

  VQInstructionsViewController() : VQTokenWebPageViewController(kTitle, kPath) {}
};

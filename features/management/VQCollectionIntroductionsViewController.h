#pragma once
// "党费收缴说明" ("VQCollectionIntroductionsViewController" of the storyboard "Me"): the server's
// notes on collecting membership dues, at the path `ca` the calculator sets.
#include "core/login/VQTokenWebPageViewController.h"

class VQCollectionIntroductionsViewController : public VQTokenWebPageViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQCollectionIntroductionsViewController";
  static constexpr const char* kTitle = "党费收缴说明";

  VQCollectionIntroductionsViewController() : VQTokenWebPageViewController(kTitle, "") {}
};

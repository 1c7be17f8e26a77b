#pragma once
// The study-office home ("VQStudyOfficeHomeViewController" of the storyboard "Study"), study tile 1003.
#include "features/study/VQStudyCategoryHomeViewController.h"

class VQStudyOfficeHomeViewController : public VQStudyCategoryHome<VQStudyOfficeListViewController> {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQStudyOfficeHomeViewController";
};

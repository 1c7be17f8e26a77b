#pragma once
// The study-video home ("VQStudyVideoHomeViewController" of the storyboard "Study"), study tile 1002.
#include "features/study/VQStudyCategoryHomeViewController.h"

class VQStudyVideoHomeViewController : public VQStudyCategoryHome<VQStudyVideoListViewController> {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQStudyVideoHomeViewController";
};

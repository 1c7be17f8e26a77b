#pragma once
// The study-material home ("VQStudyDataHomeViewController" of the storyboard "Study"), opened by the
// study tile 1001 and by the information tab's shortcut buttons, which set `model`.
#include "core/ui/VQScreenNames.h"
#include "features/study/VQStudyCategoryHomeViewController.h"

class VQStudyDataHomeViewController : public VQStudyCategoryHome<VQStudyDataListViewController> {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kStudyDataHome.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kStudyDataHome.identifier;
};

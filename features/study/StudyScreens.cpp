#include "features/study/StudyScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/study/VQStudyDataHomeViewController.h"
#include "platform/ui/Storyboard.h"

namespace {

void registerStudyScreens() {
  ui::Storyboard::registerScreen<VQStudyDataHomeViewController>(VQStudyDataHomeViewController::kStoryboard,
                                                                VQStudyDataHomeViewController::kIdentifier);
}

}  // namespace

void registerStudyModule() { registerFeatureModule({"study", &registerStudyScreens, {}}); }

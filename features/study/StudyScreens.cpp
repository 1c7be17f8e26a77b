/*
 * Registers every study screen with the storyboard system and bundles that registration into a
 * feature module named "study". Each screen class supplies its own storyboard and identifier
 * constants, so adding a screen only needs one more line in registerStudyScreens.
 */
#include "features/study/StudyScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/study/VQAnswerDetailViewController.h"
#include "features/study/VQAnswerViewController.h"
#include "features/study/VQQuestionnaireDetailViewController.h"
#include "features/study/VQQuestionnaireViewController.h"
#include "features/study/VQStudyCheckExperienceListViewController.h"
#include "features/study/VQStudyDataDetailViewController.h"
#include "features/study/VQStudyDataHomeViewController.h"
#include "features/study/VQStudyListViewController.h"
#include "features/study/VQStudyOfficeHomeViewController.h"
#include "features/study/VQStudyVideoHomeViewController.h"
#include "features/study/VQStudyViewController.h"
#include "features/study/VQStudyWebPageViewController.h"
#include "features/study/VQStudyWriteExperienceViewController.h"
#include "platform/ui/Storyboard.h"

namespace {

template <typename T>
void registerScreen() {
  // Every registered type must declare static kStoryboard and kIdentifier members, or this does
  // not compile.
  ui::Storyboard::registerScreen<T>(T::kStoryboard, T::kIdentifier);
}

void registerStudyScreens() {
  // The tab's screen replaces the placeholder core registered under the same name (the tab's
  // navigation controller instantiates its root by that name).
  registerScreen<VQStudyViewController>();
  // Data, video and office each have a home, a list and a detail screen; the experience, answer
  // and questionnaire screens follow.
  registerScreen<VQStudyDataHomeViewController>();
  registerScreen<VQStudyVideoHomeViewController>();
  registerScreen<VQStudyOfficeHomeViewController>();
  registerScreen<VQStudyDataListViewController>();
  registerScreen<VQStudyVideoListViewController>();
  registerScreen<VQStudyOfficeListViewController>();
  registerScreen<VQStudyDataDetailViewController>();
  registerScreen<VQStudyVideoDetailViewController>();
  registerScreen<VQStudyOfficeDetailViewController>();
  registerScreen<VQStudyCheckExperienceListViewController>();
  registerScreen<VQStudyWriteExperienceViewController>();
  registerScreen<VQAnswerViewController>();
  registerScreen<VQAnswerDetailViewController>();
  registerScreen<VQQuestionnaireViewController>();
  registerScreen<VQQuestionnaireDetailViewController>();
}

}  // namespace

// Passes registerStudyScreens as a function pointer rather than calling it, so no screen is
// registered by this line itself.
void registerStudyModule() { registerFeatureModule({"study", &registerStudyScreens, {}}); }

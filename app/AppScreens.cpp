/*
 * Registers every module's screens and stored classes in a fixed order, then points the lower
 * layers' hook slots at the application's helpers. The hooks are plain function objects assigned
 * into shared hook holders, so each assignment replaces the previous one. None of the lambdas
 * captures application state; each reaches the helper or user singleton only when it is called.
 * This lets the login and navigation code ask for a title, a token, a presenting screen or a QR
 * scanner without depending on the app layer.
 */
#include "app/AppScreens.h"

#include "app/VQApplicationHelper.h"
#include "core/login/LoginScreens.h"
#include "core/login/OtherLoginScreens.h"
#include "core/login/VQLoginHooks.h"
#include "core/login/VQUserHelper.h"
#include "core/ui/CoreUIScreens.h"
#include "core/ui/VQDebugViewController.h"
#include "core/ui/VQSegues.h"
#include "widgets/WidgetsRegistration.h"
#include "features/activity/ActivityScreens.h"
#include "features/information/InformationScreens.h"
#include "features/information/VQInformationViewController.h"
#include "features/interaction/InteractionScreens.h"
#include "features/management/ManagementScreens.h"
#include "features/organization/OrganizationScreens.h"
#include "features/personal/PersonalScreens.h"
#include "features/study/StudyScreens.h"
#include "input/InputRegistration.h"
#include "media/MediaRegistration.h"
#include "media/VQQRScannerViewController.h"

namespace {

void installHooks() {
  auto& login = VQLoginHooks::shared();
  login.pushLoginViewController = [] { VQApplicationHelper::pushLoginViewController(); };
  login.updateTabBarItem = [](int index, int64_t badgeValue) { VQApplicationHelper::updateTabBarItem(index, badgeValue); };
  login.clearTabBarItemsBadge = [] { VQApplicationHelper::clearTabBarItemsBadge(); };
  login.setApplicationTitle = [](const std::string& title) {
    VQApplicationHelper::sharedInstance().setApplicationTitle(title);
  };

  // The provider is returned by reference, so assigning to it replaces the title source for every
  // information screen.
  VQInformationViewController::applicationTitleProvider() = [] {
    return VQApplicationHelper::sharedInstance().applicationTitle();
  };

  auto& segues = VQSegues::Hooks::shared();
  segues.token = [] { return VQUserHelper::sharedInstance().token(); };
  segues.presentingViewController = [] { return VQApplicationHelper::presentingViewController(); };
  // The caller's callback is moved into the scanner's completion, so the scanner owns it from here
  // on.
  segues.makeQRScanner = [](std::function<void(const std::string&)> onCode) -> std::shared_ptr<ui::ViewController> {
    auto scanner = VQQRScannerViewController::make();
    scanner->setCompletionWithBlock([onCode = std::move(onCode)](const std::optional<std::string>& result) {
      // A scan that ends with no result, or an empty callback, calls nothing.
      if (result && onCode) onCode(*result);
    });
    return scanner;
  };
}

}  // namespace

void registerAppScreens() {
  // The shell's placeholders first, so that the features' real screens replace them.
  registerCoreUIScreens();
  registerWidgets();
  registerInput();
  registerMedia();
  VQDebugViewController::registerScreen();
  registerLoginScreens();
  registerOtherLoginScreens();
  // Each feature module brings its screens and its stored classes; the object store is opened
  // after this, at its schema version assembled from them.
  registerInformationModule();
  registerInteractionModule();
  registerActivityModule();
  registerStudyModule();
  registerOrganizationModule();
  registerManagementModule();
  registerPersonalModule();
  // Installed after every registration; a second call of registerAppScreens assigns the same
  // lambdas again.
  installHooks();
}

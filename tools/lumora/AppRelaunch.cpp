#include "tools/lumora/AppRelaunch.h"

#include <vector>

#include "app/AppDelegate.h"
#include "app/LumoraMain.h"
#include "app/VQApplicationHelper.h"
#include "app/VQUpdateAlertView.h"
#include "core/login/VQUserHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQTopWindow.h"
#include "platform/services/Biometrics.h"
#include "platform/services/BlurView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

namespace lumora_console {

namespace {

void removeUpdateAlerts() {
  for (const auto& window : ui::Window::allWindows()) {
    // A copy: an alert that leaves its window changes the list.
    const std::vector<std::shared_ptr<ui::View>> views = window->subviews();
    for (const auto& view : views) {
      auto alert = std::dynamic_pointer_cast<VQUpdateAlertView>(view);
      if (!alert) continue;
      window->setHidden(true);
      // It lets go of its window (and its place among the shown alerts) once the slide ends.
      alert->hidden();
    }
  }
}

// Whatever still shows (action sheets, notices, a status-bar window) goes from the screen.
void hideRemainingWindows() {
  for (const auto& window : ui::Window::visibleWindowsTopFirst()) {
    if (window->windowLevel() >= ui::Window::kLevelKeyboard) continue;
    window->setHidden(true);
  }
}

void endRunningApplication() {
  auto& application = ui::Application::shared();
  auto old = AppDelegate::shareAppDelegate();
  // From here on no delegate hears anything of the old run.
  application.setDelegate(nullptr);

  ui::Keyboard::shared().makeFirstResponder(nullptr, true);
  for (const auto& alert : ui::AlertView::visibleAlertViews())
    alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
  VQProgressHUD::dismiss();
  removeUpdateAlerts();
  VQTopWindow::hide();
  if (old) {
    if (old->touchIDWindow) old->touchIDWindow->setHidden(true);
    if (old->window) old->window->setHidden(true);
    if (old->blurView) old->blurView->removeFromSuperview();
    old->touchIDWindow.reset();
    old->window.reset();
    old->blurView.reset();
  }
  hideRemainingWindows();
  old.reset();

  // The system takes down the fingerprint dialog of an app that ends. Its answer finds the old
  // unlock screen gone; left open, it would turn away the new launch's dialog.
  auto& biometrics = services::Biometrics::shared();
  if (biometrics.isEvaluating())
    biometrics.respond(services::Biometrics::Answer::fail(services::Biometrics::kSystemCancel));

  // What lived in memory only: the login (with its unread poll) and the notification waiting to be
  // opened.
  auto& user = VQUserHelper::sharedInstance();
  user.invalidateTimer();
  user.setCurrentUser(std::nullopt);
  user.setToken(std::nullopt);
  VQApplicationHelper::sharedInstance().setNotificationCache(std::nullopt);

  // A new process takes touches whatever the old one was waiting for.
  while (application.isIgnoringInteractionEvents()) application.endIgnoringInteractionEvents();
  // A process starts inactive; the launch makes it active.
  application.setState(ui::ApplicationState::Inactive);
}

}  // namespace

std::optional<std::string> relaunchApplication() {
  endRunningApplication();
  if (!startApplication()) return std::string("the application did not start again");
  return std::nullopt;
}

}  // namespace lumora_console

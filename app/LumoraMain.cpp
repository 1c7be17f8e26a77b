/*
 * Starts the client once per process. startApplication returns any delegate already installed;
 * otherwise it registers screens, installs a new AppDelegate and launches. lumoraMain first makes
 * the calling thread the main loop's thread.
 */
#include "app/LumoraMain.h"

#include "app/AppDelegate.h"
#include "app/AppScreens.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Application.h"

std::shared_ptr<AppDelegate> startApplication(const base::Value& launchOptions) {
  auto& application = ui::Application::shared();
  if (auto running = AppDelegate::shareAppDelegate()) return running;
  registerAppScreens();
  auto delegate = std::make_shared<AppDelegate>();
  application.setDelegate(delegate);
  application.launch(launchOptions);
  return delegate;
}

int lumoraMain(int, char**, const LumoraMainOptions& options) {
  base::RunLoop::main().adoptCurrentThread();
  startApplication(options.launchOptions);
  // With runLoop false, the call returns right after launch.
  if (options.runLoop) base::RunLoop::main().run();
  return 0;
}

#pragma once
// The application delegate: starts the outside services, the HTTP client and the object store in
// a fixed order, then owns the window roots — the launch screen, then the login screen or the main
// tab bar, with the fingerprint window (level 100) over a locked tab bar until the unlock. It blurs
// the window in the background, checks the token on return and routes remote notifications.
#include <memory>
#include <string>
#include <vector>

#include "core/login/VQFingerprintLoginDelegate.h"
#include "core/login/VQLoginDelegate.h"
#include "platform/ui/Application.h"

namespace services {
class BlurView;
class MapService;
}  // namespace services
namespace ui {
class Window;
}

class AppDelegate : public ui::ApplicationDelegate,
                    public VQLoginDelegate,
                    public VQFingerprintLoginDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  // The launch options' entry with the payload of the notification that launched the application.
  static constexpr const char* kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";
  static constexpr double kTouchIDWindowLevel = 100;
  static constexpr double kBlurRadius = 22;

  // Which root the main window shows.
  enum class RootState { None, Launching, Login, LockedTabBar, OpenTabBar };

  // The shared application's delegate, when it is an AppDelegate.
  static std::shared_ptr<AppDelegate> shareAppDelegate();

  std::shared_ptr<ui::Window> window;
  // The fingerprint window while it is shown.
  std::shared_ptr<ui::Window> touchIDWindow;
  // The blur of the last trip to the background.
  std::shared_ptr<services::BlurView> blurView;
  // The map service's manager, kept for the life of the process.
  std::shared_ptr<services::MapService> mapManager;

  // --- Platform callbacks.
  bool didFinishLaunching(ui::Application& app, const base::Value& launchOptions) override;
  void didEnterBackground(ui::Application& app) override;
  void willEnterForeground(ui::Application& app) override;
  void didRegisterForRemoteNotifications(ui::Application& app, const std::string& deviceToken) override;
  void didReceiveRemoteNotification(ui::Application& app, const base::Value& payload) override;

  void registerNotificationWithOptions(const base::Value& launchOptions);

  // Stored credentials, biometrics available and the Touch ID setting on.
  bool canUseTouchID() const;
  // The bundle pictures the main tab bar shows with its first tab, decoded ahead on a worker once
  // the screen before it is up (the launch screen, or the login screen).
  static std::vector<std::string> tabsPictures();

  // --- Window roots.
  void setupLaunchViewController();
  void setupTabViewController();
  void setupLoginViewController();
  void setupTouchIDLoginViewController();
  void removeTouchIDWindow();
  RootState rootState() const;

  // --- Login.
  void loginSuccess(VQLoginViewController& controller) override;
  void fingerprintLoginSuccess(VQFingerprintLoginViewController& controller) override;
  // Push alias, launch data, the pending notification (opened without asking), the unread poll.
  void updateUserInfoWhenUserLogining();
};

#pragma once
// The application object: its state (active, inactive, background) with the delegate's callbacks
// and the platform's notifications, the windows, and the few system services the screens reach
// through it (opening URLs, which here are recorded; the icon badge; the network-activity flag).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/gfx/Geometry.h"

namespace ui {

class Application;
class Window;

enum class ApplicationState { Active, Inactive, Background };

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual bool didFinishLaunching(Application& app, const base::Value& launchOptions) { return true; }
  virtual void didBecomeActive(Application& app) {}
  virtual void willResignActive(Application& app) {}
  virtual void didEnterBackground(Application& app) {}
  virtual void willEnterForeground(Application& app) {}
  virtual void willTerminate(Application& app) {}
  virtual void didRegisterForRemoteNotifications(Application& app, const std::string& deviceToken) {}
  virtual void didReceiveRemoteNotification(Application& app, const base::Value& payload) {}
};

class Application {
 public:
  static constexpr const char* kDidBecomeActiveNotification = "ApplicationDidBecomeActiveNotification";
  static constexpr const char* kWillResignActiveNotification = "ApplicationWillResignActiveNotification";
  static constexpr const char* kDidEnterBackgroundNotification = "ApplicationDidEnterBackgroundNotification";
  static constexpr const char* kWillEnterForegroundNotification = "ApplicationWillEnterForegroundNotification";

  static Application& shared();

  std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

  // Starts the application: the delegate's launch callback, then active.
  bool launch(const base::Value& launchOptions = base::Value::object());
  ApplicationState state() const { return state_; }
  // Moves through the platform's steps: active <-> inactive <-> background.
  void setState(ApplicationState state);
  void enterBackground() { setState(ApplicationState::Background); }
  void enterForeground() { setState(ApplicationState::Active); }

  std::shared_ptr<Window> keyWindow() const;
  // Live windows, lowest level first.
  std::vector<std::shared_ptr<Window>> windows() const;
  gfx::Rect statusBarFrame() const;

  // URL opening: recorded (the simulated phone has no other applications). A handler set by the
  // program may answer instead.
  bool openURL(const std::string& url);
  bool canOpenURL(const std::string& url) const;
  const std::vector<std::string>& openedURLs() const { return opened_; }
  void setURLHandler(std::function<bool(const std::string&)> handler) { urlHandler_ = std::move(handler); }

  int64_t applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(int64_t badge) { badge_ = badge < 0 ? 0 : badge; }
  bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
  void setNetworkActivityIndicatorVisible(bool visible) { networkActivity_ = visible; }

  // While ignoring, touches are dropped before they reach any window (nested begin/end pairs count).
  void beginIgnoringInteractionEvents() { ++ignoringInteraction_; }
  void endIgnoringInteractionEvents() { if (ignoringInteraction_ > 0) --ignoringInteraction_; }
  bool isIgnoringInteractionEvents() const { return ignoringInteraction_ > 0; }

  // Remote-notification registration, recorded for the push service.
  void registerForRemoteNotifications() { registeredForRemote_ = true; }
  bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }
  void registerUserNotificationTypes(unsigned types) { notificationTypes_ = types; }
  unsigned userNotificationTypes() const { return notificationTypes_; }

 private:
  Application() = default;
  void step(ApplicationState to);

  std::shared_ptr<ApplicationDelegate> delegate_;
  ApplicationState state_ = ApplicationState::Inactive;
  std::vector<std::string> opened_;
  std::function<bool(const std::string&)> urlHandler_;
  int64_t badge_ = 0;
  bool networkActivity_ = false;
  bool registeredForRemote_ = false;
  unsigned notificationTypes_ = 0;
  int ignoringInteraction_ = 0;
};

}  // namespace ui

#pragma once
// What the whole application shares about its screens: the pending push notification and where it
// leads, the tab badges and their persistence, the screen on which to push a new one, the road back
// to the login screen, and the application title the server names at login. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/Application.h"

namespace ui {
class View;
class ViewController;
}  // namespace ui

class VQMainTabBarViewController;

class VQApplicationHelper {
 public:
  static constexpr const char* kNewMessageTitle = "收到新消息";
  static constexpr const char* kIgnoreTitle = "忽略";
  static constexpr const char* kViewTitle = "查看";

  static VQApplicationHelper& sharedInstance();

  // The pending notification, kept in the user defaults so that it survives a restart: none unless
  // a dictionary is stored. Writing none removes it.
  std::optional<base::Value> notificationCache() const;
  void setNotificationCache(const std::optional<base::Value>& payload);

  const std::string& applicationTitle() const { return applicationTitle_; }
  void setApplicationTitle(std::string title) { applicationTitle_ = std::move(title); }

  // The login screen becomes the window root (through the application delegate).
  static void pushLoginViewController();
  // The screen whose view holds the view (the nearest one up the view tree), or none.
  static std::shared_ptr<ui::ViewController> findViewController(const std::shared_ptr<ui::View>& view);

  // Badge of one tab: none for a count of 0 or less, else the count up to "99". Shown only while the
  // main tab bar is the top-most screen of the main window and has a tab at the index; stored
  // whatever the screen.
  static void updateTabBarItem(int index, int64_t badgeValue);
  // Puts the stored badges back on the tabs of the main tab bar (tabs without one are left alone).
  static void setupTabBarItemsBadge();
  static void clearTabBarItemsBadge();

  // The screen on which a new screen is pushed: the top screen of the selected tab (or of the top
  // navigation stack) of the main window, even while the fingerprint window is key.
  static std::shared_ptr<ui::ViewController> presentingViewController();

  // Handles the pending notification: opened at once when the application is not active, after the
  // "收到新消息" question when it is. The pending slot is emptied either way, before any answer.
  static void handleNotificationCacheWithApplicationState(ui::ApplicationState state);
  // Opens what the payload leads to: a "notice" opens the notice detail; anything else nothing.
  static void redirctWithUserInfo(const base::Value& payload);

  // The main window's top-most screen: its root, then the presented screens to the last.
  static std::shared_ptr<ui::ViewController> topMostViewController();
  // The main tab bar when it is that top-most screen.
  static std::shared_ptr<VQMainTabBarViewController> topMostTabBarController();
  // The stored badges: tab index as decimal text -> badge text.
  static base::Value storedBadges();
  // The alert text of a payload ("aps" -> "alert", a text or a dictionary with a "body").
  static std::string alertText(const base::Value& payload);

 private:
  VQApplicationHelper() = default;
  std::string applicationTitle_;
};

#pragma once
// What the login code needs from the application layer above it. core/ cannot reach the application
// helper directly, so the application fills these at start-up; a hook left empty does nothing.
#include <cstdint>
#include <functional>
#include <string>

struct VQLoginHooks {
  // Makes the login screen the window root (the forced-logout alert's button).
  std::function<void()> pushLoginViewController;
  // Sets (count > 0) or removes (0) the badge of one tab and stores it.
  std::function<void(int index, int64_t badgeValue)> updateTabBarItem;
  // Deletes the stored tab badges (logout).
  std::function<void()> clearTabBarItemsBadge;
  // The application title the server names at login ("header_name").
  std::function<void(const std::string& title)> setApplicationTitle;

  static VQLoginHooks& shared();
};

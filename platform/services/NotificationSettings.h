#pragma once
// What an application registers for remote notifications: the notification types (badge, sound,
// alert) and the categories of interactive notifications, each with its actions per context.
#include <map>
#include <string>
#include <vector>

namespace services {

// Bit set of notification types.
enum NotificationType : unsigned {
  kNotificationTypeNone = 0,
  kNotificationTypeBadge = 1u << 0,
  kNotificationTypeSound = 1u << 1,
  kNotificationTypeAlert = 1u << 2,
};

enum class NotificationActivationMode { Foreground, Background };
enum class NotificationActionContext { Default, Minimal };

struct NotificationAction {
  std::string identifier;
  std::string title;
  NotificationActivationMode activationMode = NotificationActivationMode::Background;
  bool destructive = false;
  bool authenticationRequired = false;  // the device must be unlocked for the action to run
};

struct NotificationCategory {
  std::string identifier;
  std::map<NotificationActionContext, std::vector<NotificationAction>> actions;

  void setActions(std::vector<NotificationAction> list, NotificationActionContext context) {
    actions[context] = std::move(list);
  }
  // The actions for a context; none when that context was not given any.
  std::vector<NotificationAction> actionsForContext(NotificationActionContext context) const {
    const auto found = actions.find(context);
    return found == actions.end() ? std::vector<NotificationAction>() : found->second;
  }
};

}  // namespace services

#pragma once
// The push-notification service. It keeps what the application registers (types, categories, the
// device token, the user's alias per alias type, the automatic-alert switch) and the payloads it was
// handed. Incoming notifications are delivered by a test or the console through deliverIncoming,
// which passes them on to the application as the platform would.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/services/NotificationSettings.h"

namespace services {

class Push {
 public:
  // Answer of an alias change: none on success. Delivered on the main queue.
  using AliasCompletion = std::function<void(const std::optional<base::Error>& error)>;
  using IncomingHandler = std::function<void(const base::Value& payload)>;

  static constexpr const char* kErrorDomain = "lumora.push";

  static Push& shared();

  void start(const std::string& appKey, const base::Value& launchOptions);
  // Registers the types and the set of categories (a repeated identifier keeps the last one).
  void registerForRemoteNotificationTypes(unsigned types, std::vector<NotificationCategory> categories = {});
  // The platform's device token, as the bytes it gave.
  void registerDeviceToken(const std::string& token);

  // One alias per alias type; an empty alias or type is refused with an error.
  void setAlias(const std::string& alias, const std::string& type, AliasCompletion completion = {});
  // Removes the alias of that type when it is the one given.
  void removeAlias(const std::string& alias, const std::string& type, AliasCompletion completion = {});

  void setAutoAlert(bool on);
  void handleRemoteNotification(const base::Value& payload);

  // The delivery point for incoming notifications, standing in for the platform: the payload goes to
  // the installed handler, else to the application delegate's remote-notification callback. Answers
  // NO (and delivers nothing) when the payload is not a dictionary or, on the main thread, when there
  // is nobody to take it. From another thread the delivery is queued on the main queue (answer YES).
  void setIncomingHandler(IncomingHandler handler);
  bool deliverIncoming(const base::Value& payload);
  // The platform's answer to the registration for remote notifications: the device token goes to the
  // application delegate (which hands it back to registerDeviceToken). NO without a delegate.
  bool deliverDeviceToken(const std::string& token);

  const std::optional<std::string>& appKey() const { return appKey_; }
  const base::Value& launchOptions() const { return launchOptions_; }
  unsigned registeredTypes() const { return registeredTypes_; }
  const std::vector<NotificationCategory>& categories() const { return categories_; }
  const NotificationCategory* category(const std::string& identifier) const;
  const std::optional<std::string>& deviceToken() const { return deviceToken_; }
  // The device token as lower-case hexadecimal, "" before one was registered.
  std::string deviceTokenHex() const;
  std::optional<std::string> alias(const std::string& type) const;
  bool autoAlert() const { return autoAlert_; }
  const std::vector<base::Value>& handledNotifications() const { return handled_; }

 private:
  Push() = default;
  void answer(AliasCompletion completion, std::optional<base::Error> error);

  std::optional<std::string> appKey_;
  base::Value launchOptions_ = base::Value::object();
  unsigned registeredTypes_ = kNotificationTypeNone;
  std::vector<NotificationCategory> categories_;
  std::optional<std::string> deviceToken_;
  std::map<std::string, std::string> aliases_;
  bool autoAlert_ = true;  // the service shows its own alert until switched off
  std::vector<base::Value> handled_;
  IncomingHandler incoming_;
};

}  // namespace services

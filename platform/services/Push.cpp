/*
 * Simulates the push service as one process-wide instance. It keeps the app key, launch options,
 * notification types, categories, device token, aliases and the payloads handled. Alias calls
 * always answer through a posted completion. Incoming payloads go to a set handler, or else to the
 * application delegate. The device token is delivered to the application delegate. Each public
 * call records itself in the service journal, except the alias look-ups and the delivery calls.
 */
#include "platform/services/Push.h"

#include <algorithm>

#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/services/ServiceJournal.h"
#include "platform/ui/Application.h"

namespace services {

Push& Push::shared() {
  static Push* service = [] {
    auto* made = new Push();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      // Rebuilt in place so references to the shared service keep naming the same object after a
      // reset.
      made->~Push();
      new (made) Push();
    });
    return made;
  }();
  return *service;
}

void Push::start(const std::string& appKey, const base::Value& launchOptions) {
  appKey_ = appKey;
  // Launch options that are not an object are replaced by an empty object, so later lookups always
  // see an object.
  launchOptions_ = launchOptions.is_object() ? launchOptions : base::Value::object();
  ServiceJournal::shared().record("Push.start");
}

void Push::registerForRemoteNotificationTypes(unsigned types, std::vector<NotificationCategory> categories) {
  registeredTypes_ = types;
  categories_.clear();
  for (auto& category : categories) {  // a set: one category per identifier
    // When identifiers repeat, the later category wins and moves to the end. For example, A1, B,
    // A2 is kept as B, A2.
    std::erase_if(categories_, [&](const auto& kept) { return kept.identifier == category.identifier; });
    categories_.push_back(std::move(category));
  }
  ServiceJournal::shared().record("Push.registerForRemoteNotificationTypes");
}

const NotificationCategory* Push::category(const std::string& identifier) const {
  const auto found = std::find_if(categories_.begin(), categories_.end(),
                                  [&](const auto& category) { return category.identifier == identifier; });
  // The pointer points into categories_ and is valid only until the next registration replaces
  // them.
  return found == categories_.end() ? nullptr : &*found;
}

void Push::registerDeviceToken(const std::string& token) {
  deviceToken_ = token;
  ServiceJournal::shared().record("Push.registerDeviceToken");
}

std::string Push::deviceTokenHex() const {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  if (!deviceToken_) return hex;
  for (unsigned char byte : *deviceToken_) {
    // Each byte becomes two lowercase digits, high half first, so a byte of 0x3F gives "3f". With
    // no token, the result is an empty string.
    hex += digits[byte >> 4];
    hex += digits[byte & 0xF];
  }
  return hex;
}

void Push::setAlias(const std::string& alias, const std::string& type, AliasCompletion completion) {
  ServiceJournal::shared().record("Push.setAlias");
  if (alias.empty() || type.empty()) {
    answer(std::move(completion), base::Error(kErrorDomain, 1, "alias and alias type must not be empty"));
    return;
  }
  // One alias is kept per type; setting a type again replaces the earlier alias.
  aliases_[type] = alias;
  answer(std::move(completion), std::nullopt);
}

void Push::removeAlias(const std::string& alias, const std::string& type, AliasCompletion completion) {
  ServiceJournal::shared().record("Push.removeAlias");
  if (alias.empty() || type.empty()) {
    answer(std::move(completion), base::Error(kErrorDomain, 1, "alias and alias type must not be empty"));
    return;
  }
  const auto found = aliases_.find(type);
  // The entry is removed only when the stored alias matches. A mismatch or unknown type still
  // answers with no error.
  if (found != aliases_.end() && found->second == alias) aliases_.erase(found);
  answer(std::move(completion), std::nullopt);
}

void Push::answer(AliasCompletion completion, std::optional<base::Error> error) {
  // A null completion means nothing is posted, though the alias change above has already happened.
  if (!completion) return;
  // The service answers after a round trip, never inside the call.
  base::RunLoop::main().post([completion = std::move(completion), error = std::move(error)] { completion(error); });
}

std::optional<std::string> Push::alias(const std::string& type) const {
  const auto found = aliases_.find(type);
  if (found == aliases_.end()) return std::nullopt;
  return found->second;
}

void Push::setAutoAlert(bool on) {
  autoAlert_ = on;
  ServiceJournal::shared().record("Push.setAutoAlert");
}

void Push::handleRemoteNotification(const base::Value& payload) {
  handled_.push_back(payload);
  ServiceJournal::shared().record("Push.handleRemoteNotification");
}

void Push::setIncomingHandler(IncomingHandler handler) { incoming_ = std::move(handler); }

bool Push::deliverIncoming(const base::Value& payload) {
  if (!payload.is_object()) return false;
  if (!base::RunLoop::main().isMainThread()) {
    // Off the main thread, the payload is re-sent on the main queue and true is returned at once,
    // before it is known whether anyone will take it.
    base::RunLoop::main().post([payload] { Push::shared().deliverIncoming(payload); });
    return true;
  }
  if (incoming_) {
    // A copy, so that a handler that replaces itself does not destroy the function it runs in.
    const IncomingHandler handler = incoming_;
    handler(payload);
    return true;
  }
  // Without a handler, the application delegate receives the payload; with no delegate, it is
  // refused.
  auto& application = ui::Application::shared();
  const auto delegate = application.delegate();
  if (!delegate) return false;
  delegate->didReceiveRemoteNotification(application, payload);
  return true;
}

// The token is only passed to the delegate here; it is not stored, and deviceTokenHex reflects
// only registerDeviceToken.
bool Push::deliverDeviceToken(const std::string& token) {
  auto& application = ui::Application::shared();
  const auto delegate = application.delegate();
  if (!delegate) return false;
  delegate->didRegisterForRemoteNotifications(application, token);
  return true;
}

}  // namespace services

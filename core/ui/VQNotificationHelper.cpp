/*
 * Wraps the default notification centre with a set of post and add calls for each event, plus
 * remove calls for most. Each add returns a Token, and removing an observer means resetting that
 * token. Friend-circle post operations carry a dictionary holding the operation type under
 * kFriendCirclePostOperationType, and postOperationType reads it back. The shared instance is made
 * once and rebuilt in place at the client reset stage.
 */
#include "core/ui/VQNotificationHelper.h"

#include "platform/base/ProcessReset.h"
#include "platform/ui/Application.h"

namespace {

base::NotificationCenter& center() { return base::NotificationCenter::defaultCenter(); }

}  // namespace

VQNotificationHelper& VQNotificationHelper::sharedInstance() {
  // A function-local static, so the lambda runs once per process.
  static VQNotificationHelper* instance = [] {
    auto* made = new VQNotificationHelper();  // lives for the process
    // The reset destroys the object and constructs it again at the same address. References from
    // sharedInstance stay valid across a reset, while the object's state returns to its defaults.
    base::registerReset(base::ResetStage::Client, [made] {
      made->~VQNotificationHelper();
      new (made) VQNotificationHelper();
    });
    return made;
  }();
  return *instance;
}

void VQNotificationHelper::postNotificationViewControllerContainShortVideoWillDisappear() {
  center().post(kShortVideoWillDisappear);
}
VQNotificationHelper::Token VQNotificationHelper::addNotificationViewControllerContainShortVideoWillDisappear(
    Handler action) {
  return center().addObserver(kShortVideoWillDisappear, nullptr, std::move(action));
}
void VQNotificationHelper::removeNotificationViewControllerContainShortVideoWillDisappear(Token& token) {
  // Removal is only the token's reset; the token passed in is left empty.
  token.reset();
}

void VQNotificationHelper::postNotificationViewControllerContainShortVideoDidAppear() {
  center().post(kShortVideoDidAppear);
}
VQNotificationHelper::Token VQNotificationHelper::addNotificationViewControllerContainShortVideoDidAppear(
    Handler action) {
  return center().addObserver(kShortVideoDidAppear, nullptr, std::move(action));
}
void VQNotificationHelper::removeNotificationViewControllerContainShortVideoDidAppear(Token& token) {
  token.reset();
}

void VQNotificationHelper::postNotificationFriendCirclePostOperation(int32_t type, base::Value* dicValue) {
  base::Value fresh = base::Value::object();
  // Without a dictionary a local one is used. A dictionary that is passed in is changed in place:
  // a non-object becomes an empty object and the type key is overwritten, so the caller sees both
  // changes.
  base::Value& dictionary = dicValue ? *dicValue : fresh;
  if (!dictionary.is_object()) dictionary = base::Value::object();
  dictionary[kFriendCirclePostOperationType] = type;
  base::Notification notification;
  notification.name = kFriendCirclePostOperation;
  // postOperationType reads this back with an any_cast to base::Value, so the object must stay a
  // base::Value.
  notification.object = dictionary;
  center().post(notification);
}
VQNotificationHelper::Token VQNotificationHelper::addNotificationFriendCirclePostOperation(Handler action,
                                                                                           const void* object) {
  return center().addObserver(kFriendCirclePostOperation, object, std::move(action));
}
void VQNotificationHelper::removeNotificationFriendCirclePostOperation(Token& token) { token.reset(); }

void VQNotificationHelper::postNotificationFriendCircleNewMessageCheckd() {
  center().post(kFriendCircleNewMessageCheckd);
}
VQNotificationHelper::Token VQNotificationHelper::addNotificationFriendCircleNewMessageCheckd(Handler action,
                                                                                             const void* object) {
  return center().addObserver(kFriendCircleNewMessageCheckd, object, std::move(action));
}
void VQNotificationHelper::removeNotificationFriendCircleNewMessageCheckd(Token& token) { token.reset(); }

VQNotificationHelper::Token VQNotificationHelper::addApplicationDidBecomeActiveNotification(Handler action,
                                                                                           const void* object) {
  // Only an observer is added here, for the platform's own become-active name; this helper never
  // posts it.
  return center().addObserver(ui::Application::kDidBecomeActiveNotification, object, std::move(action));
}
void VQNotificationHelper::removeApplicationDidBecomeActiveNotification(Token& token) { token.reset(); }

void VQNotificationHelper::postNotificationRefreshTheDataOfHomeView() { center().post(kRefreshTheDataOfHomeView); }
VQNotificationHelper::Token VQNotificationHelper::addNotificationRefreshTheDataOfHomeView(Handler action) {
  return center().addObserver(kRefreshTheDataOfHomeView, nullptr, std::move(action));
}

int32_t VQNotificationHelper::postOperationType(const base::Notification& notification) {
  const auto* dictionary = std::any_cast<base::Value>(&notification.object);
  // Returns -1 when the object is not a base::Value or has no type key.
  if (!dictionary || !base::member(*dictionary, kFriendCirclePostOperationType)) return -1;
  // Example: a stored type of 3 gives 3. A stored value outside the int32_t range is clamped to
  // the nearest bound.
  return base::clampedTo<int32_t>(base::intValue(*dictionary, kFriendCirclePostOperationType));
}

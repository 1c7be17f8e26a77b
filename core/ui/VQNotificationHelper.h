#pragma once
// The named notifications through which screens tell one another about friend-circle posts, seen
// messages and short videos without holding references, and the names the application delegate
// posts. Observing answers a token: the observer keeps it, and dropping it stops the observation
// (the remove operations exist for callers that prefer to say so). Main thread only.
#include <cstdint>

#include "platform/base/NotificationCenter.h"
#include "platform/base/Value.h"

class VQNotificationHelper {
 public:
  using Handler = base::NotificationCenter::Handler;
  using Token = base::NotificationCenter::Token;

  static constexpr const char* kRefreshTheDataOfHomeView = "com.vqzt.kNotificationCenter_RefreshTheDataOfHomeView";
  static constexpr const char* kShortVideoWillDisappear =
      "com.vq.notification.viewControllerContainShortVideoWillDisappear";
  static constexpr const char* kShortVideoDidAppear = "com.vq.notification.viewControllerContainShortVideoDidAppear";
  static constexpr const char* kFriendCirclePostOperation = "com.vq.notification.friendCirclePostOperation";
  static constexpr const char* kFriendCircleNewMessageCheckd = "com.vq.notification.friendCircleNewMessageCheckd";
  // The key of the operation type in the post-operation notification's object.
  static constexpr const char* kFriendCirclePostOperationType = "VQFriendCirclePostOperationType";

  // What happened to a friend-circle post.
  enum PostOperation : int32_t {
    kPostDeleted = 0,
    kPostLikeChanged = 1,
    kCommentAdded = 2,
    kCommentDeleted = 3,
    kSolutionPublished = 4,
  };

  static VQNotificationHelper& sharedInstance();

  void postNotificationViewControllerContainShortVideoWillDisappear();
  [[nodiscard]] Token addNotificationViewControllerContainShortVideoWillDisappear(Handler action);
  void removeNotificationViewControllerContainShortVideoWillDisappear(Token& token);

  void postNotificationViewControllerContainShortVideoDidAppear();
  [[nodiscard]] Token addNotificationViewControllerContainShortVideoDidAppear(Handler action);
  void removeNotificationViewControllerContainShortVideoDidAppear(Token& token);

  // Sets "VQFriendCirclePostOperationType" = type in the given dictionary (changed in place) or in a
  // new one, and posts it as the notification's object (a base::Value).
  void postNotificationFriendCirclePostOperation(int32_t type, base::Value* dicValue = nullptr);
  [[nodiscard]] Token addNotificationFriendCirclePostOperation(Handler action, const void* object = nullptr);
  void removeNotificationFriendCirclePostOperation(Token& token);

  void postNotificationFriendCircleNewMessageCheckd();
  [[nodiscard]] Token addNotificationFriendCircleNewMessageCheckd(Handler action, const void* object = nullptr);
  void removeNotificationFriendCircleNewMessageCheckd(Token& token);

  // The platform's application-became-active notification.
  [[nodiscard]] Token addApplicationDidBecomeActiveNotification(Handler action, const void* object = nullptr);
  void removeApplicationDidBecomeActiveNotification(Token& token);

  // After a login or unlock: the information tab reloads its channels.
  void postNotificationRefreshTheDataOfHomeView();
  [[nodiscard]] Token addNotificationRefreshTheDataOfHomeView(Handler action);

  // The post operation's type, read back from a notification's object; -1 when there is none.
  static int32_t postOperationType(const base::Notification& notification);

 private:
  VQNotificationHelper() = default;
};

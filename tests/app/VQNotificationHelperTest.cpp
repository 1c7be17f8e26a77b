// The named notifications: what the post-operation notification carries, and observation ending
// with its token.
#include <gtest/gtest.h>

#include "core/ui/VQNotificationHelper.h"

namespace {

// Both tests go through the one shared instance, so an observer added here gets every later post
// made through it until its token is removed or dropped.
VQNotificationHelper& helper() { return VQNotificationHelper::sharedInstance(); }

}  // namespace

TEST(VQNotificationHelper, APostOperationCarriesItsTypeInTheGivenOrANewDictionary) {
  std::vector<base::Value> objects;
  // The token is held for the whole test, since dropping it ends the observation. The
  // notification's object is taken as a base::Value, and the userInfo is expected to be null or
  // empty because the post puts everything in the object.
  auto token = helper().addNotificationFriendCirclePostOperation([&objects](const base::Notification& n) {
    objects.push_back(std::any_cast<base::Value>(n.object));
    EXPECT_TRUE(n.userInfo.is_null() || n.userInfo.empty());
  });

  // With no dictionary given, the post makes a new one holding only the operation type.
  // kCommentDeleted arrives as 3 and kPostLikeChanged as 1.
  helper().postNotificationFriendCirclePostOperation(VQNotificationHelper::kCommentDeleted);
  base::Value given = {{"mid", "m7"}, {"typeId", 2}};
  helper().postNotificationFriendCirclePostOperation(VQNotificationHelper::kPostLikeChanged, &given);

  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0], base::Value({{"VQFriendCirclePostOperationType", 3}}));
  EXPECT_EQ(objects[1], base::Value({{"mid", "m7"}, {"typeId", 2}, {"VQFriendCirclePostOperationType", 1}}));
  // The type key is written into the caller's own dictionary, so a caller reusing it afterwards
  // sees the extra entry.
  EXPECT_EQ(given, objects[1]) << "the caller's dictionary is changed in place";
}

TEST(VQNotificationHelper, DroppingTheTokenEndsTheObservation) {
  int willDisappear = 0, checked = 0;
  auto disappearing = helper().addNotificationViewControllerContainShortVideoWillDisappear(
      [&willDisappear](const base::Notification&) { ++willDisappear; });
  auto seen = helper().addNotificationFriendCircleNewMessageCheckd([&checked](const base::Notification&) { ++checked; });

  helper().postNotificationViewControllerContainShortVideoWillDisappear();
  // DidAppear is a different name, so the WillDisappear observer never counts it.
  helper().postNotificationViewControllerContainShortVideoDidAppear();
  helper().postNotificationFriendCircleNewMessageCheckd();
  // Both ways of ending an observation are exercised: removal through the helper with the token,
  // and resetting the token. Neither counter moves for the posts made after this.
  helper().removeNotificationViewControllerContainShortVideoWillDisappear(disappearing);
  seen.reset();
  helper().postNotificationViewControllerContainShortVideoWillDisappear();
  helper().postNotificationFriendCircleNewMessageCheckd();

  EXPECT_EQ(willDisappear, 1);
  EXPECT_EQ(checked, 1);
}

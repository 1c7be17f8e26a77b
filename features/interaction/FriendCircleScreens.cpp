/*
 * Registers each friend-circle screen with the storyboard, under the names that its class
 * declares.
 */
#include "features/interaction/FriendCircleScreens.h"

#include "platform/ui/Storyboard.h"

namespace {

// Takes the storyboard and identifier from T's own kStoryboard and kIdentifier, so each class
// listed below must declare both.
template <class T>
void registerScreen() {
  ui::Storyboard::registerScreen<T>(T::kStoryboard, T::kIdentifier);
}

}  // namespace

void registerFriendCircleScreens() {
  registerScreen<VQFriendCirclePostDetailViewController>();
  registerScreen<VQFriendCircleLikedPeopleViewController>();
  registerScreen<VQFriendCircleAcceptListViewController>();
  registerScreen<VQFriendCircleLocationMapViewController>();
  registerScreen<VQFriendCircleLocationViewController>();
  registerScreen<VQFriendCirclePublishPostViewController>();
  registerScreen<VQFriendCirclePublishSolutionViewController>();
  registerScreen<VQFriendCircleTimeLineViewController>();
  registerScreen<VQFriendCircleRecentMessageViewController>();
}

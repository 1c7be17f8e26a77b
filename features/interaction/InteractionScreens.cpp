/*
 * Registers the interaction tab's screens with the storyboard and declares the interaction feature
 * module. registerInteractionScreens registers the tab, the friend-circle home and its child page,
 * the type list and the three mutual screens. It then hands off to the friend-circle and solution
 * registrations and registers the chip nib. registerInteractionModule passes that function to
 * registerFeatureModule, together with the module name and a stored class.
 */
#include "features/interaction/InteractionScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/VQChannelCompactGrid.h"
#include "features/interaction/VQFriendCircleHomeViewController.h"
#include "features/interaction/VQFriendCircleMessageRealmModel.h"
#include "features/interaction/VQFriendCircleSolutionViewController.h"
#include "features/interaction/VQFriendCircleTypeListViewController.h"
#include "features/interaction/VQInteractionViewController.h"
#include "features/interaction/VQMutuallyDetailViewController.h"
#include "features/interaction/VQMutuallyPublishViewController.h"
#include "features/interaction/VQMutuallyViewController.h"
#include "platform/ui/Storyboard.h"

void registerInteractionScreens() {
  using ui::Storyboard;
  // Replaces the shell's placeholder of the tab.
  Storyboard::registerScreen<VQInteractionViewController>(VQInteractionViewController::kStoryboard,
                                                          VQInteractionViewController::kIdentifier);
  Storyboard::registerScreen<VQFriendCircleHomeViewController>(VQFriendCircleHomeViewController::kStoryboard,
                                                               VQFriendCircleHomeViewController::kIdentifier);
  Storyboard::registerScreen<VQFriendCircleHomeChildViewController>(
      VQFriendCircleHomeChildViewController::kStoryboard, VQFriendCircleHomeChildViewController::kIdentifier);
  Storyboard::registerScreen<VQFriendCircleTypeListViewController>(VQFriendCircleTypeListViewController::kStoryboard,
                                                                   VQFriendCircleTypeListViewController::kIdentifier);
  Storyboard::registerScreen<VQMutuallyViewController>(VQMutuallyViewController::kStoryboard,
                                                       VQMutuallyViewController::kIdentifier);
  Storyboard::registerScreen<VQMutuallyDetailViewController>(VQMutuallyDetailViewController::kStoryboard,
                                                             VQMutuallyDetailViewController::kIdentifier);
  Storyboard::registerScreen<VQMutuallyPublishViewController>(VQMutuallyPublishViewController::kStoryboard,
                                                              VQMutuallyPublishViewController::kIdentifier);
  // The feed's screens come from FriendCircleScreens, and the solution screens come from their own
  // registration.
  registerFriendCircleScreens();
  registerFriendCircleSolutionScreens();
  // Lets VQChannelCompactGrid::getInstance find the nib. Without it, each chip is built plainly
  // and wired by its own awakeFromNib call.
  VQChannelCompactGrid::registerNib();
}

void registerInteractionModule() {
  // Lists the stored class of the friend-circle message model beside the module name and the
  // registration function.
  registerFeatureModule({"interaction", &registerInteractionScreens, {VQFriendCircleMessageRealmModel::storedClass()}});
}

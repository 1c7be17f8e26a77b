#include "features/interaction/InteractionScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/VQFriendCircleHomeViewController.h"
#include "features/interaction/VQInteractionViewController.h"
#include "platform/ui/Storyboard.h"

void registerInteractionScreens() {
  using ui::Storyboard;
  // Replaces the shell's placeholder of the tab.
  Storyboard::registerScreen<VQInteractionViewController>(VQInteractionViewController::kStoryboard,
                                                          VQInteractionViewController::kIdentifier);
  Storyboard::registerScreen<VQFriendCircleHomeViewController>(VQFriendCircleHomeViewController::kStoryboard,
                                                               VQFriendCircleHomeViewController::kIdentifier);
  registerFriendCircleScreens();
}

void registerInteractionModule() { registerFeatureModule({"interaction", &registerInteractionScreens, {}}); }

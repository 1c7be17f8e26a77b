/*
 * Registers the me page and the profile and settings screens it opens with the storyboard
 * registry, pairing each class with its own kStoryboard and kIdentifier constants.
 */
#include "features/personal/PersonalRegistration.h"

#include "features/personal/VQAboutUSViewController.h"
#include "features/personal/VQInfoEditTableViewController.h"
#include "features/personal/VQInstructionsViewController.h"
#include "features/personal/VQMeViewController.h"
#include "features/personal/VQSelectItemTableViewController.h"
#include "features/personal/VQSettingFontViewController.h"
#include "features/personal/VQSettingShortVideoViewController.h"
#include "features/personal/VQSettingViewController.h"
#include "features/personal/VQUserInfoEditViewController.h"
#include "platform/ui/Storyboard.h"

// Nine screens are registered: the me page, settings, font and short-video settings, instructions,
// about, user info editing, info editing and item selection. A screen missing here is not
// registered by this group, and the storyboard names come from each class, so renaming a constant
// there moves its registration too.
void registerMeScreens() {
  using ui::Storyboard;
  // The me page is registered first, ahead of the screens it opens.
  Storyboard::registerScreen<VQMeViewController>(VQMeViewController::kStoryboard, VQMeViewController::kIdentifier);
  Storyboard::registerScreen<VQSettingViewController>(VQSettingViewController::kStoryboard,
                                                      VQSettingViewController::kIdentifier);
  Storyboard::registerScreen<VQSettingFontViewController>(VQSettingFontViewController::kStoryboard,
                                                          VQSettingFontViewController::kIdentifier);
  Storyboard::registerScreen<VQSettingShortVideoViewController>(VQSettingShortVideoViewController::kStoryboard,
                                                                VQSettingShortVideoViewController::kIdentifier);
  Storyboard::registerScreen<VQInstructionsViewController>(VQInstructionsViewController::kStoryboard,
                                                           VQInstructionsViewController::kIdentifier);
  Storyboard::registerScreen<VQAboutUSViewController>(VQAboutUSViewController::kStoryboard,
                                                      VQAboutUSViewController::kIdentifier);
  Storyboard::registerScreen<VQUserInfoEditViewController>(VQUserInfoEditViewController::kStoryboard,
                                                           VQUserInfoEditViewController::kIdentifier);
  Storyboard::registerScreen<VQInfoEditTableViewController>(VQInfoEditTableViewController::kStoryboard,
                                                            VQInfoEditTableViewController::kIdentifier);
  Storyboard::registerScreen<VQSelectItemTableViewController>(VQSelectItemTableViewController::kStoryboard,
                                                              VQSelectItemTableViewController::kIdentifier);
}

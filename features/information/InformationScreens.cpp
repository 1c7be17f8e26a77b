/*
 * Registers the information tab's screens, the nibs of its detail and comment rows, and the
 * activity detail's attachment hook. registerInformationModule wraps that registration into a
 * feature module named "information" together with the news row's stored class. It passes
 * registerInformationScreens itself, without calling it, so the module system decides when the
 * screens get registered.
 */
#include "features/information/InformationScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/information/InformationSearchScreens.h"
#include "features/information/VQActivityDetailAttachments.h"
#include "features/information/VQActivityDetailLikeTableViewCell.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/shared/VQNewsCommentTextView.h"
#include "features/shared/VQNewsDetailCommentTableViewCell.h"
#include "features/information/VQInformationViewController.h"
#include "features/information/VQNewsCellRealm.h"
#include "features/information/VQNewsDetailViewController.h"
#include "features/information/VQNewsListViewController.h"
#include "features/information/VQWebDetailViewController.h"
#include "platform/ui/Storyboard.h"

void registerInformationScreens() {
  using ui::Storyboard;
  Storyboard::registerScreen<VQActivityDetailViewController>(VQActivityDetailViewController::kStoryboard,
                                                             VQActivityDetailViewController::kIdentifier);
  Storyboard::registerScreen<VQNewsDetailViewController>(VQNewsDetailViewController::kStoryboard,
                                                         VQNewsDetailViewController::kIdentifier);
  // The tab's home replaces the shell's placeholder registered under the same name.
  Storyboard::registerScreen<VQInformationViewController>(VQInformationViewController::kStoryboard,
                                                          VQInformationViewController::kIdentifier);
  Storyboard::registerScreen<VQNewsListViewController>(VQNewsListViewController::kStoryboard,
                                                       VQNewsListViewController::kIdentifier);
  Storyboard::registerScreen<VQWebDetailViewController>(VQWebDetailViewController::kStoryboard,
                                                        VQWebDetailViewController::kIdentifier);
  // A branch's home page lives in this storyboard though the organisation screens own it.
  registerInformationSearchScreens();
  // Registers the nibs for comment rows, the comment input and the like row used by the detail
  // pages.
  VQNewsDetailCommentTableViewCell::registerNib();
  VQNewsCommentTextView::registerNib();
  VQActivityDetailLikeTableViewCell::registerNib();
  // Points the detail page's file hook at VQActivityDetailAttachments, so news and activity pages
  // ask for their attachments through it.
  VQActivityDetailAttachments::install();
}

void registerInformationModule() {
  // The module carries its name, its registration function and the list of stored classes it owns.
  registerFeatureModule({"information", &registerInformationScreens, {VQNewsCellRealm::storedClass()}});
}

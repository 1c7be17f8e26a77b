/*
 * Registers the information search's two screens, the search page and its news list, with the
 * storyboard registry. It also registers the nibs of the search background view and of its result,
 * header and footer rows. registerInformationScreens calls it as part of the tab's registration.
 */
#include "features/information/InformationSearchScreens.h"

#include "features/information/VQInformationSearchBGView.h"
#include "features/information/VQInformationSearchCellTableViewCell.h"
#include "features/information/VQInformationSearchFooterTableViewCell.h"
#include "features/information/VQInformationSearchHeaderTableViewCell.h"
#include "features/information/VQInformationSearchNewsListViewController.h"
#include "features/information/VQInformationSearchViewController.h"
#include "platform/ui/Storyboard.h"

void registerInformationSearchScreens() {
  ui::Storyboard::registerScreen<VQInformationSearchViewController>(VQInformationSearchViewController::kStoryboard,
                                                                    VQInformationSearchViewController::kIdentifier);
  ui::Storyboard::registerScreen<VQInformationSearchNewsListViewController>(
      VQInformationSearchNewsListViewController::kStoryboard, VQInformationSearchNewsListViewController::kIdentifier);
  VQInformationSearchBGView::registerNib();
  VQInformationSearchCellTableViewCell::registerNib();
  VQInformationSearchHeaderTableViewCell::registerNib();
  VQInformationSearchFooterTableViewCell::registerNib();
}

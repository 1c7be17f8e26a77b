#include "features/information/InformationScreens.h"

#include "features/information/InformationSearchScreens.h"
#include "features/information/VQActivityDetailAttachments.h"
#include "features/information/VQActivityDetailLikeTableViewCell.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQNewsCommentTextView.h"
#include "features/information/VQNewsDetailCommentTableViewCell.h"
#include "features/information/VQInformationViewController.h"
#include "features/information/VQNewsDetailViewController.h"
#include "features/information/VQNewsListViewController.h"
#include "features/information/VQUnitHomeViewController.h"
#include "features/information/VQWebDetailViewController.h"
#include "platform/ui/Storyboard.h"

void registerInformationScreens() {
  using ui::Storyboard;
  Storyboard::registerScreen<VQActivityDetailViewController>("Information", "VQActivityDetailViewController");
  Storyboard::registerScreen<VQNewsDetailViewController>("Information", "VQNewsDetailViewController");
  // The tab's home replaces the shell's placeholder registered under the same name.
  Storyboard::registerScreen<VQInformationViewController>("Information", "VQInformationViewController");
  Storyboard::registerScreen<VQNewsListViewController>("Information", "VQNewsListViewController");
  Storyboard::registerScreen<VQWebDetailViewController>("Information", "VQWebDetailViewController");
  // A branch's home page lives in this storyboard though the organisation screens own it.
  VQUnitHomeViewController::registerScreen();
  registerInformationSearchScreens();
  VQNewsDetailCommentTableViewCell::registerNib();
  VQNewsCommentTextView::registerNib();
  VQActivityDetailLikeTableViewCell::registerNib();
  VQActivityDetailAttachments::install();
}

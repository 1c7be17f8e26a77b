#include "features/information/InformationScreens.h"

#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQNewsDetailViewController.h"
#include "features/information/VQUnitHomeViewController.h"
#include "features/information/VQWebDetailViewController.h"
#include "platform/ui/Storyboard.h"

void registerInformationScreens() {
  using ui::Storyboard;
  Storyboard::registerScreen<VQActivityDetailViewController>("Information", "VQActivityDetailViewController");
  Storyboard::registerScreen<VQNewsDetailViewController>("Information", "VQNewsDetailViewController");
  Storyboard::registerScreen<VQWebDetailViewController>("Information", "VQWebDetailViewController");
  // A branch's home page lives in this storyboard though the organisation screens own it.
  VQUnitHomeViewController::registerScreen();
}

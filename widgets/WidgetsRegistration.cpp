/*
 * Registers the custom timer layout, then the nibs of the tag bar, the pull-down menu and its
 * cell.
 */
#include "widgets/WidgetsRegistration.h"

#include "widgets/VQCustomTimer.h"
#include "widgets/TagBar.h"
#include "widgets/VQPullDownMenu.h"
#include "widgets/VQPullDownMenuTableViewCell.h"

void registerWidgets() {
  registerCustomTimerLayout();
  TagBar::registerNib();
  VQPullDownMenu::registerNib();
  VQPullDownMenuTableViewCell::registerNib();
}

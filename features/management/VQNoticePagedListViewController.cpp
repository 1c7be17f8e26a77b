#include "features/management/VQNoticePagedListViewController.h"

#include "core/login/VQUserHelper.h"

void VQNoticePagedListViewController::addToken(base::Value& parameters) const {
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
}

void VQNoticePagedListViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                              const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}

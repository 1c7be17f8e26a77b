/*
 * Behaviour the personal-centre lists inherit. Each hook either fills a part the paged list leaves
 * open or acts only in the mode refusal_ selects, so a list picks FailedToLoad or Message once, at
 * construction.
 */
#include "features/personal/VQMyPagedListViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "widgets/VQRefreshHeaderView.h"

void VQMyPagedListViewController::viewDidLoad() {
  VQPagedListViewController::viewDidLoad();
  tableView()->setBackgroundColor(VQColor::backgroundColor());
  // Starting the header's refresh is what asks for the first page as the screen loads.
  refreshHeader()->beginRefreshing();
}

void VQMyPagedListViewController::addToken(base::Value& parameters) const {
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
}

void VQMyPagedListViewController::showRefusal(const base::Value&) {
  // showRefusal and sayRefusal split the refusal by mode: in Message mode this does nothing, and
  // in FailedToLoad mode sayRefusal does nothing.
  if (refusal_ == Refusal::FailedToLoad) showFailedToLoad();
}

void VQMyPagedListViewController::sayRefusal(const base::Value& reply) {
  if (refusal_ == Refusal::Message) VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
}

void VQMyPagedListViewController::showEmptyWhenNoRows() {
  // Does nothing while rows remain or when no placeholder view exists.
  if (rowCount() == 0 && emptyDataView()) emptyDataView()->showEmptyData();
}

std::shared_ptr<ui::View> VQMyPagedListViewController::viewForHeaderInSection(ui::TableView&, size_t) {
  // Blank views, paired with the 0.001-point heights declared with them.
  return std::make_shared<ui::View>();
}

std::shared_ptr<ui::View> VQMyPagedListViewController::viewForFooterInSection(ui::TableView&, size_t) {
  return std::make_shared<ui::View>();
}

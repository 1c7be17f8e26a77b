#include "features/management/VQNoticeBoardViewController.h"

#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/management/VQNoticeBoardDetailViewController.h"
#include "features/management/VQNoticeBoardTableViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshHeaderView.h"

using Screen = VQNoticeBoardViewController;

void Screen::viewDidLoad() {
  VQNoticePagedListViewController::viewDidLoad();
  refreshHeader()->beginRefreshing();
}

void Screen::prepareTable(ui::TableView& table) {
  table.setBackgroundColor(VQColor::backgroundColor());
  VQNoticeBoardTableViewCell::registerNib();
  table.registerNib(VQNoticeBoardTableViewCell::kIdentifier, VQNoticeBoardTableViewCell::kIdentifier);
  auto header = std::make_shared<ui::View>();
  header->setFrame({0, 0, ui::Screen::main().bounds().width(), 0});
  header->setBackgroundColor(VQColor::backgroundColor());
  table.setTableHeaderView(header);
}

bool Screen::addParameters(base::Value& parameters) const {
  parameters["type"] = type;
  return true;
}

size_t Screen::appendPage(const base::Value& data) {
  auto page = base::modelsFromArray<VQNoticeBoardCellModel>(data);
  listArray_.insert(listArray_.end(), page.begin(), page.end());
  return page.size();
}

void Screen::sayRefusal(const base::Value& reply) { VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg")); }

std::shared_ptr<ui::TableViewCell> Screen::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQNoticeBoardTableViewCell>(table, VQNoticeBoardTableViewCell::kIdentifier, indexPath);
  if (cell && indexPath.row < listArray_.size()) cell->configureCellWithModel(listArray_[indexPath.row]);
  return cell;
}

std::optional<double> Screen::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VQNoticeBoardTableViewCell::cellHeight();
}

void Screen::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= listArray_.size()) return;
  VQNoticeBoardCellModel& notice = listArray_[indexPath.row];
  if (!notice.isRead && changeCellReadStatus) changeCellReadStatus();
  notice.isRead = true;
  table.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Automatic);
  auto detail = ui::Storyboard::instantiateAs<VQNoticeBoardDetailViewController>(
      VQNoticeBoardDetailViewController::kStoryboard, VQNoticeBoardDetailViewController::kIdentifier);
  if (!detail) return;
  detail->nId = notice.noticeID;
  detail->publisherId = notice.publisherId;
  detail->typeName = notice.intro;
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

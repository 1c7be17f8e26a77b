#include "features/management/VQNoticeBoardHomeViewController.h"

#include <algorithm>

#include "core/ui/theme/VQColor.h"
#include "features/management/VQNoticeBoardHomeTableViewCell.h"
#include "features/management/VQNoticeBoardViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"

using Screen = VQNoticeBoardHomeViewController;

void Screen::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(kTitle);
  items = {{{"icon", "manager_通知公告_icon_收件箱"}, {"title", "收件箱"}, {"type", kInboxType}},
           {{"icon", "manager_通知公告_icon_已发送"}, {"title", "发件箱"}, {"type", kOutboxType}}};
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView->setBackgroundColor(VQColor::backgroundColor());
  tableView->setTableFooterView(std::make_shared<ui::View>());
  VQNoticeBoardHomeTableViewCell::registerNib();
  tableView->registerNib(VQNoticeBoardHomeTableViewCell::kIdentifier, VQNoticeBoardHomeTableViewCell::kIdentifier);
  auto me = sharedThis<Screen>();
  tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->insertSubview(tableView, 0);
}

void Screen::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView->setFrame(view()->bounds());
}

base::Value Screen::rowRecord(size_t row) const {
  base::Value record = items.at(row);
  if (base::intValue(record, "type") == kInboxType) record["number"] = model.numberOfUnread;
  return record;
}

std::shared_ptr<ui::TableViewCell> Screen::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQNoticeBoardHomeTableViewCell>(
      table, VQNoticeBoardHomeTableViewCell::kIdentifier, indexPath);
  if (cell && indexPath.row < items.size()) cell->configureCellWithDict(rowRecord(indexPath.row));
  return cell;
}

std::optional<double> Screen::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VQNoticeBoardHomeTableViewCell::cellHeight();
}

void Screen::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= items.size()) return;
  auto list = ui::Storyboard::instantiateAs<VQNoticeBoardViewController>(VQNoticeBoardViewController::kStoryboard,
                                                                         VQNoticeBoardViewController::kIdentifier);
  auto navigation = navigationController();
  if (!list || !navigation) return;
  const ui::IndexPath opened = indexPath;
  list->changeCellReadStatus = guarded<Screen>([opened](Screen& home) {
    home.model.numberOfUnread = std::max<int64_t>(0, home.model.numberOfUnread - 1);
    home.tableView->reloadRowsAtIndexPaths({opened}, ui::TableViewRowAnimation::Automatic);
  });
  list->model = model;
  list->setTitle(base::stringValue(items[indexPath.row], "title"));
  list->type = base::intValue(items[indexPath.row], "type");
  navigation->pushViewController(list, true);
}

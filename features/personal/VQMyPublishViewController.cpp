/*
 * Runs the "我的发布" list. The shared news-row helpers fill, page and draw dataArray_, and a 20-point
 * band tops the table. A tap pushes the activity detail page configured with the row's id. Nothing
 * reports back from that page, so rows never change after loading.
 */
#include "features/personal/VQMyPublishViewController.h"

#include "core/ui/VQCommon.h"
#include "core/ui/VQSegues.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/VQActivityDetailProperties.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "features/personal/VQMyNewsRows.h"
#include "platform/ui/Screen.h"

void VQMyPublishViewController::viewDidLoad() {
  // The title is set before the shared viewDidLoad starts the first request.
  setTitle("我的发布");
  VQMyPagedListViewController::viewDidLoad();
}

void VQMyPublishViewController::prepareTable(ui::TableView& table) {
  auto band = std::make_shared<ui::View>();
  // Set as the table header, this band spaces the first row 20 points from the top in the same
  // grey.
  band->setFrame({0, 0, ui::Screen::main().bounds().width(), 20});
  band->setBackgroundColor(VQColor::backgroundColor());
  table.setTableHeaderView(band);
  VQMyNewsRows::registerCell(table);
}

size_t VQMyPublishViewController::appendPage(const base::Value& data) {
  return VQMyNewsRows::appendPage(dataArray_, data);
}

std::string VQMyPublishViewController::lastRowID() const {
  return VQMyNewsRows::lastRowID(dataArray_);
}

std::shared_ptr<ui::TableViewCell> VQMyPublishViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  return VQMyNewsRows::cell(tableView, indexPath, dataArray_);
}

std::optional<double> VQMyPublishViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return VQNewsListTableViewCell::cellHeight();
}

void VQMyPublishViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= dataArray_.size()) return;
  const VQNewsCellModel& row = dataArray_[indexPath.row];
  // Rows without a title stay closed.
  if (row.title.value_or("").empty()) return;
  // Copied out so the closure holds the id by value.
  const std::string newsID = row.newsID.value_or("");
  VQSegues::vq_showActivityDetailViewControllerWithSegue(
      sharedThis<VQMyPublishViewController>(), VQSegues::kSeguePush,
      [newsID](const std::shared_ptr<ui::ViewController>& screen) {
        auto detail = std::dynamic_pointer_cast<VQActivityDetailProperties>(screen);
        // Returns false, setting nothing, when the pushed screen is not a
        // VQActivityDetailProperties.
        if (!detail) return false;
        detail->newsID = newsID;
        detail->titleString = "工作信息";
        // Published work information is an activity, whatever the row's own kind.
        detail->newsOrActivityType = 2;
        return true;
      },
      true);
}

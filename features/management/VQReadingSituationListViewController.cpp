/*
 * Gives the paged base class what one tab of readers needs: the request path and parameters, the
 * store of rows, and the refusal handling. Each page's models are appended to dataArray_, and
 * every row is a plain cell showing "name ( unit )" at a fixed 44 points.
 */
#include "features/management/VQReadingSituationListViewController.h"

#include "core/ui/VQProgressHUD.h"
#include "platform/ui/Label.h"
#include "widgets/VQRefreshHeaderView.h"

using Screen = VQReadingSituationListViewController;

void Screen::beginLoading() {
  // The flag keeps a second call from starting another refresh.
  if (loadingBegun_) return;
  loadingBegun_ = true;
  refreshHeader()->beginRefreshing();
}

std::string Screen::rowText(const VQReadingSituationCellModel& reader) {
  return reader.uname + " ( " + reader.unit + " )";
}

void Screen::prepareTable(ui::TableView& table) { table.registerCellClass<ui::TableViewCell>(kCellIdentifier); }

bool Screen::addParameters(base::Value& parameters) const {
  // typeIndex 0 asks for readers with "1"; any other value asks for non-readers with "2".
  parameters["type"] = typeIndex == 0 ? "1" : "2";
  parameters["id"] = notifacationId;
  return true;
}

size_t Screen::appendPage(const base::Value& data) {
  auto page = base::modelsFromArray<VQReadingSituationCellModel>(data);
  dataArray_.insert(dataArray_.end(), page.begin(), page.end());
  // Returns only this page's count, not the total held.
  return page.size();
}

void Screen::showRefusal(const base::Value&) { showFailedToLoad(); }

void Screen::sayRefusal(const base::Value& reply) { VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg")); }

std::shared_ptr<ui::TableViewCell> Screen::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier, indexPath);
  // A row past the stored readers comes back with no text set.
  if (cell && indexPath.row < dataArray_.size()) cell->textLabel().setText(rowText(dataArray_[indexPath.row]));
  return cell;
}

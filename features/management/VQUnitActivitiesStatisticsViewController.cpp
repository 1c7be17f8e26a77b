/*
 * Builds the unit activity statistics list: each unit in `dataArray` becomes a table section whose
 * header shows the unit's name, and each of its activity forms becomes a row with the form's name
 * and its counts. Every data source method checks the section and row against `dataArray` before
 * reading, so an index past the data gets zero rows, an unconfigured cell or an untitled header.
 * Selecting a form copies the unit, the form, the list's year and period and the form's leader
 * count into a leader-attendance screen from the "Manager" storyboard, then pushes it.
 */
#include "features/management/VQUnitActivitiesStatisticsViewController.h"

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/management/VQUnitActivitiesStatisticsLeaderAttendViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"

// --- header and row

std::shared_ptr<VQUnitActivitiesStatisticsHeaderView> VQUnitActivitiesStatisticsHeaderView::getInstance() {
  auto header = std::make_shared<VQUnitActivitiesStatisticsHeaderView>();
  // Full screen width and `kHeight` (100) tall, the same constant the controller returns as the
  // section header height.
  header->setFrame({0, 0, ui::Screen::main().bounds().width(), kHeight});
  header->setBackgroundColor(VQColor::backgroundColor());
  header->titleLabel = std::make_shared<ui::Label>();
  header->titleLabel->setFont(VQFont::titleFont());
  header->titleLabel->setTextColor(VQColor::color333());
  // Two lines let a long unit name wrap inside the 80 points that `layoutSubviews` leaves after
  // its 10-point top and bottom insets.
  header->titleLabel->setNumberOfLines(2);
  header->addSubview(header->titleLabel);
  return header;
}

void VQUnitActivitiesStatisticsHeaderView::configHeaderWithTitle(const std::string& title) {
  titleLabel->setText(title);
}

void VQUnitActivitiesStatisticsHeaderView::layoutSubviews() {
  ui::View::layoutSubviews();
  // Insets of 15 at each side and 10 at top and bottom: on a 375-wide, 100-high header the label
  // is 345 by 80 at (15, 10).
  titleLabel->setFrame({15, 10, bounds().width() - 30, bounds().height() - 20});
}

VQUnitActivitiesStatisticsCell::VQUnitActivitiesStatisticsCell(ui::TableViewCellStyle style,
                                                               std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  formNameLabel = std::make_shared<ui::Label>();
  formNameLabel->setFont(VQFont::describeFont());
  formNameLabel->setTextColor(VQColor::color333());
  contentView().addSubview(formNameLabel);
  countLabel = std::make_shared<ui::Label>();
  countLabel->setFont(VQFont::describeFont());
  countLabel->setTextColor(VQColor::themeColor());
  countLabel->setTextAlignment(gfx::TextAlignment::Right);
  contentView().addSubview(countLabel);
}

std::shared_ptr<VQUnitActivitiesStatisticsCell> VQUnitActivitiesStatisticsCell::getInstance() {
  return std::make_shared<VQUnitActivitiesStatisticsCell>();
}

std::string VQUnitActivitiesStatisticsCell::countText(const VQUnitActivitiesStatisticsCellModel& form) {
  // Full-width parentheses around the leader count. For formCount "12" and leaderAttendCount "3"
  // the text is "12（3）"; a missing value leaves its part empty, so a missing formCount gives
  // "（3）".
  return form.formCount.value_or("") + "（" + form.leaderAttendCount.value_or("") + "）";
}

void VQUnitActivitiesStatisticsCell::configCell(const VQUnitActivitiesStatisticsCellModel& form) {
  formNameLabel->setText(form.formName.value_or(""));
  countLabel->setText(countText(form));
}

void VQUnitActivitiesStatisticsCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  // The content is split 60/40. On a 375-wide cell the name label runs from x 15 to 225 and the
  // right-aligned count label from 225 to 360, keeping a 15-point margin at the right edge.
  formNameLabel->setFrame({15, 0, bounds.width() * 0.6 - 15, bounds.height()});
  countLabel->setFrame({bounds.width() * 0.6, 0, bounds.width() * 0.4 - 15, bounds.height()});
}

// --- screen

size_t VQUnitActivitiesStatisticsViewController::appendRows(const base::Value& reply) {
  // The units are read from the member named by `rowsKey()` ("result"). A reply without it adds
  // nothing and reports 0.
  const base::Value* result = base::member(reply, rowsKey());
  if (!result) return 0;
  auto units = base::modelsFromArray<VQUnitActivitiesStatisticsUnitModel>(*result);
  // Appends to the units already held rather than replacing them; `clearRows` is what empties the
  // list.
  dataArray.insert(dataArray.end(), units.begin(), units.end());
  return units.size();
}

size_t VQUnitActivitiesStatisticsViewController::numberOfRowsInSection(ui::TableView&, size_t section) {
  // A section beyond `dataArray` has no rows.
  return section < dataArray.size() ? dataArray[section].activityList.size() : 0;
}

std::shared_ptr<ui::TableViewCell> VQUnitActivitiesStatisticsViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = ui::reusableCell<VQUnitActivitiesStatisticsCell>(tableView, VQUnitActivitiesStatisticsCell::kIdentifier);
  // If no cell can be reused, a fresh one is made.
  if (!cell) cell = VQUnitActivitiesStatisticsCell::getInstance();
  // The cell is configured only when both section and row are in range.
  if (indexPath.section < dataArray.size() && indexPath.row < dataArray[indexPath.section].activityList.size()) {
    cell->configCell(dataArray[indexPath.section].activityList[indexPath.row]);
  }
  return cell;
}

std::shared_ptr<ui::View> VQUnitActivitiesStatisticsViewController::viewForHeaderInSection(ui::TableView&,
                                                                                          size_t section) {
  auto header = VQUnitActivitiesStatisticsHeaderView::getInstance();
  if (section < dataArray.size()) header->configHeaderWithTitle(dataArray[section].unitName.value_or(""));
  return header;
}

std::shared_ptr<ui::View> VQUnitActivitiesStatisticsViewController::viewForFooterInSection(ui::TableView&, size_t) {
  // An empty view stands in as the footer; its height comes from `kHiddenHeight`.
  return std::make_shared<ui::View>();
}

void VQUnitActivitiesStatisticsViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                                      const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Both indexes are checked before use, so a tap on a row that no longer has data opens nothing.
  if (indexPath.section >= dataArray.size()) return;
  const auto& unit = dataArray[indexPath.section];
  if (indexPath.row >= unit.activityList.size()) return;
  const auto& form = unit.activityList[indexPath.row];
  auto attendance = ui::Storyboard::instantiateAs<VQUnitActivitiesStatisticsLeaderAttendViewController>(
      VQUnitActivitiesStatisticsLeaderAttendViewController::kStoryboard,
      VQUnitActivitiesStatisticsLeaderAttendViewController::kIdentifier);
  // If the storyboard gives no controller of that type, the tap only deselects the row.
  if (!attendance) return;
  attendance->unitId = unit.unitId;
  attendance->formId = form.formId;
  attendance->year = year;
  // The period filter currently set on this list is passed on, so the next screen asks for the
  // same year and period.
  attendance->timeId = time_id;
  attendance->unitName = unit.unitName.value_or("");
  attendance->formName = form.formName.value_or("");
  // The form's leader participation count is passed on and becomes the total on the next screen's
  // title row.
  attendance->attentCount = form.leaderAttendCount.value_or("");
  // Without a navigation controller nothing is shown.
  if (auto navigation = navigationController()) navigation->pushViewController(attendance, true);
}

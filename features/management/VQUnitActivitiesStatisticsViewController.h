/*
 * Declares the unit activity statistics screen together with the view that titles each unit's
 * section and the cell that shows one form with its counts. The controller fills the table from
 * `dataArray`, one section per unit and one row per form. Its protected overrides give
 * `VQBigDataListViewController` the path, title, menu count, footer height and reply key, and
 * `clearRows` and `appendRows` let the base empty and refill `dataArray`.
 */
#pragma once
// "单位活动统计": unit by unit, the kinds of activity forms held in the chosen year and period, each
// with its number of activities and of leaders' participations; a form opens the leaders' counts.
#include <memory>
#include <string>
#include <vector>

#include "features/management/VQBigDataListViewController.h"
#include "features/management/VQPartyBuildingDataModels.h"

namespace ui {
class Label;
}

class VQUnitActivitiesStatisticsHeaderView : public ui::View {
 public:
  static constexpr const char* kIdentifier = "VQUnitActivitiesStatisticsHeaderView";
  // One constant sets both the header's frame height and the table's header height, so the two
  // always agree.
  static constexpr double kHeight = 100;
  static std::shared_ptr<VQUnitActivitiesStatisticsHeaderView> getInstance();
  std::shared_ptr<ui::Label> titleLabel;
  void configHeaderWithTitle(const std::string& title);
  void layoutSubviews() override;
};

class VQUnitActivitiesStatisticsCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQUnitActivitiesStatisticsCell";
  // Each form row is a fixed 45 points high, whatever its text.
  static constexpr double kHeight = 45;
  static std::shared_ptr<VQUnitActivitiesStatisticsCell> getInstance();
  explicit VQUnitActivitiesStatisticsCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                          std::string reuseIdentifier = kIdentifier);
  std::shared_ptr<ui::Label> formNameLabel;
  std::shared_ptr<ui::Label> countLabel;
  // "%@（%@）" of the activities and the leaders' participations.
  static std::string countText(const VQUnitActivitiesStatisticsCellModel& form);
  void configCell(const VQUnitActivitiesStatisticsCellModel& form);
  void layoutSubviews() override;
};

class VQUnitActivitiesStatisticsViewController : public VQBigDataListViewController {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQUnitActivitiesStatisticsViewController";
  static constexpr const char* kTitle = "单位活动统计";
  static constexpr const char* kListPath = "Bigdata/UnitLifeForm";

  // One element per unit; a unit's `activityList` holds the rows of its section.
  std::vector<VQUnitActivitiesStatisticsUnitModel> dataArray;

  // One section per unit, so an empty `dataArray` gives an empty table.
  size_t numberOfSectionsInTableView(ui::TableView&) override { return dataArray.size(); }
  size_t numberOfRowsInSection(ui::TableView&, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
    return VQUnitActivitiesStatisticsCell::kHeight;
  }
  std::optional<double> heightForHeaderInSection(ui::TableView&, size_t) override {
    return VQUnitActivitiesStatisticsHeaderView::kHeight;
  }
  // The footer height is the base class's `kHiddenHeight`, which leaves only a thin gap between
  // units.
  std::optional<double> heightForFooterInSection(ui::TableView&, size_t) override { return kHiddenHeight; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView&, size_t) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  size_t menuCount() const override { return 2; }
  std::string listPath() const override { return kListPath; }
  std::string screenTitle() const override { return kTitle; }
  double tableFooterHeight() const override { return 30; }
  // Empties the units so that the next `appendRows` starts from nothing.
  void clearRows() override { dataArray.clear(); }
  size_t appendRows(const base::Value& reply) override;
  // The reply member that `appendRows` reads the unit array from.
  const char* rowsKey() const override { return "result"; }
  // A good page dismisses the progress overlay.
  bool dismissesProgressOnPage() const override { return true; }
};

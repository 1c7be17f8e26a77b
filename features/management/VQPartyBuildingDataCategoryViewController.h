#pragma once
// "党建大数据": the two statistics the hub's big-data tool offers, personal rankings and unit
// activities, each opening its own screen.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/management/VQManagerHomeCellModel.h"
#include "platform/ui/TableView.h"

class VQPartyBuildingDataCategoryViewController : public VQBaseViewController,
                                                  public ui::TableViewDataSource,
                                                  public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQPartyBuildingDataCategoryViewController";
  static constexpr const char* kTitle = "党建大数据";
  static constexpr double kRowHeight = 50;

  // The hub item it was opened with, handed on to the rankings.
  VQManagerHomeCellModel model;
  const std::vector<std::string> iconArray{"Manager_个人数据", "Manager_单位活动"};
  const std::vector<std::string> titleArray{"个人数据统计", "单位活动统计"};

  void viewDidLoad() override;
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  size_t numberOfRowsInSection(ui::TableView&, size_t) override { return titleArray.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<ui::TableView> tableView_;
};

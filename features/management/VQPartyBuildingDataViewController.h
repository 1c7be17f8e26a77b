/*
 * Declares the ranking screen as a subclass of the big-data list controller, which it fills in
 * through the protected overrides. `clearRows` empties `listrray`, `appendRows` adds a reply's
 * rows and returns a count, and `listPath`, `addPageParameters`, `accessoryBar` and
 * `registerCells` supply the request and views. The public table methods draw `listrray`, one row
 * per entry, plus a section header. `personScoreModel` holds the user's own standing when one has
 * been received.
 */
#pragma once
// "个人数据统计": members ranked by credit, study credit or study time, filtered by year, period and
// unit and searched by name, with the user's own place above the list.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/management/VQBigDataListViewController.h"
#include "features/management/VQManagerHomeCellModel.h"
#include "features/management/VQPartyBuildingDataModels.h"

namespace ui {
class Button;
}

class VQPartyBuildingDataViewController : public VQBigDataListViewController {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQPartyBuildingDataViewController";
  static constexpr const char* kTitle = "个人数据统计";
  static constexpr int kKindBarTag = 10086;
  static constexpr int kFirstKindTag = 100;
  static constexpr double kKindBarHeight = 44;
  // The three titles and the three paths below are kept in the same order, one pair per kind, and
  // `menuCount` reports three.
  static constexpr const char* kKindTitles[] = {"积分排名", "学习积分", "学习时长"};
  static constexpr const char* kRankPaths[] = {"Bigdata/CreditRankList", "Bigdata/StudyCreditRankList",
                                               "Bigdata/StudyTimeRankList"};

  VQManagerHomeCellModel model;
  // Starts at the first kind.
  int selectedIndex = 0;
  std::vector<VQPartyBuildingDataCellModel> listrray;
  // Empty until a standing arrives.
  std::optional<VQPartyBuildingDataPersonScoreModel> personScoreModel;

  void changeSelectedIndex(ui::Button& sender);
  std::shared_ptr<ui::Button> kindButton(int kind) const;

  // Every section reports the whole of `listrray`.
  size_t numberOfRowsInSection(ui::TableView&, size_t) override { return listrray.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  // Footers collapse to `kHiddenHeight` in every section.
  std::optional<double> heightForFooterInSection(ui::TableView&, size_t) override { return kHiddenHeight; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  size_t menuCount() const override { return 3; }
  std::string listPath() const override;
  std::string screenTitle() const override { return kTitle; }
  double tableFooterHeight() const override { return 20; }
  void addPageParameters(base::Value& parameters) const override;
  // Only the rows are cleared; `selectedIndex` and `personScoreModel` keep their values.
  void clearRows() override { listrray.clear(); }
  // Returns a count of rows taken from `reply`.
  size_t appendRows(const base::Value& reply) override;
  void registerCells(ui::TableView& tableView) override;
  std::shared_ptr<ui::View> accessoryBar() override;

 private:
  bool showsOwnScore() const;
  // Held so the bar built for `accessoryBar` can be kept between calls.
  std::shared_ptr<ui::View> kindBar_;
};

#pragma once
// "领导参加次数": for one unit and one kind of activity form in the chosen year and period, how
// often each leading cadre took part. Display only: a header row naming the unit and the form, a
// title row with the total, one row per leader.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/ModelMapping.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/PagedFeed.h"

namespace ui {
class Label;
}

struct VQLeaderAttendCountViewLeaderDataModel {
  std::optional<std::string> leaderId;     // "id"
  std::optional<std::string> leaderName;   // "name"
  std::optional<std::string> attendCount;  // "num"

  static const base::KeyTable<VQLeaderAttendCountViewLeaderDataModel>& keyTable();
};

struct VQLeaderAttendCountViewModel {
  std::string unitName;
  std::string formName;
  std::string attentCount;
  std::vector<VQLeaderAttendCountViewLeaderDataModel> leaderList;
  double unitLabelHeight = 0;
  double formLabelHeight = 0;
  double infoHeaderCellHeight = 0;
};

class VQLeaderAttendTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQLeaderAttendTableViewCell";
  explicit VQLeaderAttendTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                       std::string reuseIdentifier = kIdentifier);
  // Measures the unit and form names, stores the heights in the model and returns the row's height.
  static double configCellModel(VQLeaderAttendCountViewModel& model);

  std::shared_ptr<ui::Label> unitLabel;
  std::shared_ptr<ui::Label> formLabel;
  double unitLabelHeight = 0;
  double formLabelHeight = 0;

  void refreshCell(const VQLeaderAttendCountViewModel& model);
  void layoutSubviews() override;
};

class VQUnitActivitiesStatisticsLeaderAttendViewController : public VQBaseViewController,
                                                             public ui::TableViewDataSource,
                                                             public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQUnitActivitiesStatisticsLeaderAttendViewController";
  static constexpr const char* kTitle = "领导参加次数";
  static constexpr const char* kDetailPath = "Bigdata/UnitLifeFormDetail";
  static constexpr double kTitleRowHeight = 45;
  static constexpr double kClosingRowHeight = 15;

  std::optional<std::string> unitId;
  std::optional<std::string> formId;
  std::optional<std::string> year;
  std::optional<std::string> timeId;
  std::string unitName;
  std::string formName;
  std::string attentCount;

  VQLeaderAttendCountViewModel dataModel;

  void viewDidLoad() override;
  // The leaders, unless a request for them is still out or they have come; each reply holds them all.
  void requestLeaders();
  // "领导干部参加（%@）" with the total.
  std::string titleRowText() const;
  // "%@ : %@" of a leader's name and count.
  static std::string leaderRowText(const VQLeaderAttendCountViewLeaderDataModel& leader);
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  size_t numberOfSectionsInTableView(ui::TableView&) override { return 2; }
  size_t numberOfRowsInSection(ui::TableView&, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView&, size_t) override { return 10; }
  std::optional<double> heightForFooterInSection(ui::TableView&, size_t) override { return 0.001; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView&, size_t) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView&, size_t) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void requestPage(const PagedFeed::Page& page);
  void showFailed();
  std::shared_ptr<ui::TableView> tableView_;
  // One request at a time; the list is one page, whatever its length.
  std::shared_ptr<PagedFeed> feed_ = PagedFeed::make({.pageSize = 0, .emptyPage = PagedFeed::EmptyPage::Ends});
};

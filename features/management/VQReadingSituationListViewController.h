#pragma once
// One page of the tabbed reading situation ("VQReadingSituationListViewController" of the storyboard
// "Manager"): the readers (typeIndex 0) or the non-readers (1) of a notice, paged from
// "Notice/Reading". Its first page loads when the tab screen first shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "features/management/VQNoticePagedListViewController.h"
#include "features/management/VQReadingSituationCellModel.h"

class VQReadingSituationListViewController : public VQNoticePagedListViewController {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQReadingSituationListViewController";
  static constexpr const char* kListPath = "Notice/Reading";
  static constexpr const char* kCellIdentifier = "Cell";

  VQReadingSituationListViewController() : VQNoticePagedListViewController(Paging::PageIndex) {}

  int64_t typeIndex = 0;
  std::string notifacationId;

  // The first page, once the list is placed on screen (its view may load earlier, as its parent
  // appears). Later calls do nothing.
  void beginLoading();
  const std::vector<VQReadingSituationCellModel>& dataArray() const { return dataArray_; }
  // "name ( unit )".
  static std::string rowText(const VQReadingSituationCellModel& reader);

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return dataArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 44; }

 protected:
  std::string requestPath() const override { return kListPath; }
  bool addParameters(base::Value& parameters) const override;
  void prepareTable(ui::TableView& table) override;
  size_t rowCount() const override { return dataArray_.size(); }
  void removeAllRows() override { dataArray_.clear(); }
  size_t appendPage(const base::Value& data) override;
  void showRefusal(const base::Value& reply) override;
  void sayRefusal(const base::Value& reply) override;

 private:
  std::vector<VQReadingSituationCellModel> dataArray_;
  bool loadingBegun_ = false;
};

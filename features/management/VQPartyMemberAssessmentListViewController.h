#pragma once
// The member join approvals ("VQPartyMemberAssessmentListViewController" of the storyboard "Manager"),
// opened by the hub with its item: every pending applicant at the item's path, in one request. A tap
// opens the applicant's form; a pass or refusal there loads the list again.
#include <memory>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/management/VQManagerHomeCellModel.h"
#include "features/management/VQPartyMemberAssessmentModels.h"
#include "platform/ui/TableView.h"

class VQPartyMemberAssessmentListViewController : public VQBaseViewController,
                                                  public ui::TableViewDataSource,
                                                  public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQPartyMemberAssessmentListViewController";

  VQManagerHomeCellModel model;

  const std::vector<VQPartyMemberAssessmentModel>& dataArray() const { return dataArray_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void requestData();

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<ui::TableView> tableView_;
  std::vector<VQPartyMemberAssessmentModel> dataArray_;
};

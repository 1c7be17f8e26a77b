#pragma once
// One channel of the work-information approvals ("VQWorkInfoAssessmentListViewController" of the
// storyboard "Manager"): the pending posts paged by "last_id", 20 a page. A tap on a row with a title
// opens its approval detail; a pass or rejection there makes this list load again from the start.
#include <memory>
#include <string>
#include <vector>

#include "features/shared/VQChannelModel.h"
#include "features/shared/VQNewsCellModel.h"
#include "widgets/VQPagedListViewController.h"

class VQWorkInfoAssessmentListViewController : public VQPagedListViewController {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQWorkInfoAssessmentListViewController";

  VQWorkInfoAssessmentListViewController() : VQPagedListViewController(Paging::LastID) {}

  // `ca` is the list path, `type` the "type" parameter and (as a number) the detail's type.
  VQChannelModel channelModel;

  const std::vector<VQNewsCellModel>& dataArray() const { return dataArray_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override { return 0.001; }
  std::optional<double> heightForFooterInSection(ui::TableView& table, size_t section) override { return 0.001; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& table, size_t section) override;

 protected:
  // The token is always sent (empty when signed out).
  void addToken(base::Value& parameters) const override;
  std::string requestPath() const override { return channelModel.ca.value_or(""); }
  bool addParameters(base::Value& parameters) const override;
  void prepareTable(ui::TableView& table) override;
  size_t rowCount() const override { return dataArray_.size(); }
  void removeAllRows() override { dataArray_.clear(); }
  size_t appendPage(const base::Value& data) override;
  std::string lastRowID() const override;
  // A refusal shows the failed-to-load placeholder, even over rows, and never its message.
  void showRefusal(const base::Value& reply) override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  std::vector<VQNewsCellModel> dataArray_;
};

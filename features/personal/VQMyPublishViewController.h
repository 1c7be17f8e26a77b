#pragma once
// "我的发布": the work information the user published, as news rows with their review state, paged
// by "last_id". A row opens as an activity titled "工作信息"; the list does not follow the page.
#include <vector>

#include "features/shared/VQNewsCellModel.h"
#include "features/personal/VQMyPagedListViewController.h"

class VQMyPublishViewController : public VQMyPagedListViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQMyPublishViewController";
  static constexpr const char* kListPath = "Personal/MyPublishList";

  VQMyPublishViewController() : VQMyPagedListViewController(Paging::LastID, Refusal::FailedToLoad) {}

  void viewDidLoad() override;

  const std::vector<VQNewsCellModel>& dataArray() const { return dataArray_; }

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return dataArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  std::string requestPath() const override { return kListPath; }
  void prepareTable(ui::TableView& table) override;
  size_t rowCount() const override { return dataArray_.size(); }
  void removeAllRows() override { dataArray_.clear(); }
  size_t appendPage(const base::Value& data) override;
  std::string lastRowID() const override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::vector<VQNewsCellModel> dataArray_;
};

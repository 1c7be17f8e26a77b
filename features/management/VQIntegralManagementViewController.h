#pragma once
// The points and levels screen ("VQIntegralManagementViewController" of the storyboard "Me"), opened
// by the me page: the user's level strip as the table header, the day's limit sentence as the
// section header and one row per task that earns points. Loaded once; a failure offers a retry.
#include <memory>
#include <optional>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "features/management/VQIntegralManagementModels.h"
#include "platform/ui/TableView.h"

class VQIntegralManagementTableHeaderView;

class VQIntegralManagementViewController : public VQBaseViewController,
                                           public ui::TableViewDataSource,
                                           public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kIntegralManagement.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kIntegralManagement.identifier;
  static constexpr const char* kPath = "User/CreditInfo";

  std::optional<VQIntegralManagementViewModel> dataModel;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VQIntegralManagementTableHeaderView>& tableHeaderView() const { return headerView_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewDidDisappear(bool animated) override;
  void requestData();

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& table, size_t section) override { return 30; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& table, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  void handleReply(const base::Value& reply);
  void showFailure();
  void creatTableHeaderView();

  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<VQIntegralManagementTableHeaderView> headerView_;
};

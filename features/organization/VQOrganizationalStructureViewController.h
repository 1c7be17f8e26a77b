#pragma once
// One party organisation as three parts ("VQOrganizationalStructureViewController" of the storyboard
// "Manager"): its name, a strip of its leaders and its subordinate organisations. A subordinate opens
// one level down: the branch facts for the branch path, else another structure screen. Openers set
// `ca` and, where they know it, `organizationID`.
#include <memory>
#include <optional>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQOrganizationInfoProperties.h"
#include "core/ui/VQScreenNames.h"
#include "features/organization/VQOrganizationalStructureModels.h"
#include "platform/ui/TableView.h"

class VQOrganizationalStructureViewController : public VQBaseViewController,
                                                public VQOrganizationInfoProperties,
                                                public ui::TableViewDataSource,
                                                public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kOrganizationStructure.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kOrganizationStructure.identifier;
  // The path whose subordinate opens the branch facts instead of another structure screen.
  static constexpr const char* kBranchDetailPath = "Structure/BranchDetailInfo";
  static void registerScreen();

  std::shared_ptr<ui::TableView> tableView;
  // The last reply; none before the first success.
  std::optional<VQOrganizationalStructureInfoModel> infoModel;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void loadData();

  size_t numberOfSectionsInTableView(ui::TableView& table) override { return 3; }
  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView&, size_t) override { return 1; }
  std::optional<double> heightForFooterInSection(ui::TableView&, size_t) override { return 10; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  bool hasName() const { return infoModel && !infoModel->detail.name.empty(); }
  void showFailedToLoad();
};

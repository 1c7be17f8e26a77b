#pragma once
// A party branch's facts ("VQOrganizationalStructureInfoDetailViewController" of the storyboard
// "Manager"): a header with its name, superior organisation and contact, then four titled groups of
// figures (secretary, staffing, education, age). The header opens the branch's home; the bar's QR
// button opens its QR-code card. Openers set `ca`, the request path, and `organizationID`, sent as
// "dept_id" when known.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQOrganizationInfoProperties.h"
#include "core/ui/VQScreenNames.h"
#include "features/organization/VQOrganizationalStructureInfoDetailModel.h"
#include "platform/ui/TableView.h"

class VQOrganizationalStructureInfoDetailViewController : public VQBaseViewController,
                                                          public VQOrganizationInfoProperties,
                                                          public ui::TableViewDataSource,
                                                          public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kOrganizationInfoDetail.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kOrganizationInfoDetail.identifier;
  static constexpr const char* kTitleHeaderIdentifier = "TitleHeader";
  static constexpr const char* kFooterIdentifier = "Footer";
  static void registerScreen();

  std::shared_ptr<ui::TableView> tableView;
  std::vector<std::vector<std::string>> titleArray;
  std::vector<std::string> headerArray;
  std::vector<std::vector<std::string>> itemArray;
  // The last reply mapped; none before the first success.
  std::optional<VQOrganizationalStructureInfoDetailModel> dataModel;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void requestInfoData();
  // The group and row titles, and no row texts yet.
  void initData();
  // "title：value" for every row of every group.
  void configItemArray();

  size_t numberOfSectionsInTableView(ui::TableView& table) override;
  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  // The bar's QR button: the branch's card.
  void showQRCode();
  void handleReply(const base::Value& reply);
  void showFailedToLoad();
};

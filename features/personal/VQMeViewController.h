#pragma once
// The fifth tab's root ("VQMeViewController" of the storyboard "Me"): the signed-in user's header
// with points and level over a menu that opens the user's lists, the points screen, the drafts box
// and the settings. It keeps no data of its own: every appearance rebuilds the header from the
// current user record and asks "User/GetUserCredit" for the points again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "features/personal/VQMeModels.h"
#include "features/personal/VQUserInfoHeaderView.h"
#include "platform/ui/TableView.h"

// One row of the me page's menu: its picture, its title and the screen it opens.
struct MenuRow {
  const char* icon;
  const char* title;
  VQScreenNames::Name opens;
};

class VQMeViewController : public VQBaseViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public VQUserInfoHeaderViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kMeTab.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kMeTab.identifier;
  static constexpr const char* kCreditPath = "User/GetUserCredit";

  std::shared_ptr<ui::TableView> tableView;
  VQUserInfoHeaderModel dataModel;
  // The last points answer; none before the first.
  std::optional<VQScoresAndLevelModel> scoresAndLevelModel;
  // The menu's sections of rows.
  std::vector<std::vector<MenuRow>> menu;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void initData();
  void refreshTableHeaderView();
  void refreshTableFooterView();
  void requestUserInfoData();
  void requestScoresAndLevelData();
  static double getHeaderFakeHeight();
  std::shared_ptr<VQUserInfoHeaderView> headerView() const { return headerView_; }

 private:
  void handleUserInfoHeaderClick() override;
  size_t numberOfSectionsInTableView(ui::TableView& table) override;
  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // Pushes the screen with the tab bar hidden.
  void openScreen(const VQScreenNames::Name& name);

  std::shared_ptr<VQUserInfoHeaderView> headerView_;
};

#pragma once
// The fifth tab's root ("VQMeViewController" of the storyboard "Me"): the signed-in user's header
// with points and level, a rolling wave along its foot, over a menu that opens the user's lists,
// the points screen, the drafts box and the settings. It keeps no data of its own: every
// appearance rebuilds the header from the current user record and asks "User/GetUserCredit" for
// the points again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "features/personal/VQMeModels.h"
#include "features/personal/VQUserInfoHeaderView.h"
#include "platform/ui/TableView.h"
#include "widgets/TYWaterWaveView.h"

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
  ~VQMeViewController() override;

  static constexpr const char* kStoryboard = VQScreenNames::kMeTab.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kMeTab.identifier;
  static constexpr const char* kCreditPath = "User/GetUserCredit";

  std::shared_ptr<ui::TableView> tableView;
  // The wave along the bottom of the header: it rolls while the page is on screen, stands still
  // while it is not, and stops for good with the page.
  std::shared_ptr<TYWaterWaveView> waveView;
  VQUserInfoHeaderModel dataModel;
  // The last points answer; none before the first.
  std::optional<VQScoresAndLevelModel> scoresAndLevelModel;
  // The menu's sections of rows.
  std::vector<std::vector<MenuRow>> menu;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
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

  // Lays the wave into the header's bottom margin, behind the header's texts and button.
  void addWaveView();
  // Pushes the screen with the tab bar hidden.
  void openScreen(const VQScreenNames::Name& name);

  std::shared_ptr<VQUserInfoHeaderView> headerView_;
};

#pragma once
// The tool screens the hub opens whose pages are still to be built, registered under their names
// with the properties the hub sets, so the hub's codes open them now and their pages replace them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/management/VQManagerHomeCellModel.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

// A titled blank page; the hub's title or the page's own.
class VQManagementStandInScreen : public VQBaseViewController {
 public:
  explicit VQManagementStandInScreen(std::string defaultTitle) : defaultTitle_(std::move(defaultTitle)) {}
  void viewDidLoad() override;

 private:
  std::string defaultTitle_;
};

// Takes the hub item: its path, title and (for notices) unread count.
class VQManagementItemStandIn : public VQManagementStandInScreen {
 public:
  using VQManagementStandInScreen::VQManagementStandInScreen;
  VQManagerHomeCellModel model;
  void viewDidLoad() override;
};

class VQNoticeBoardHomeViewController : public VQManagementItemStandIn {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQNoticeBoardHomeViewController";
  VQNoticeBoardHomeViewController() : VQManagementItemStandIn("通知公告") {}
};

class VQWorkInfoAssessmentViewController : public VQManagementStandInScreen {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQWorkInfoAssessmentViewController";
  VQWorkInfoAssessmentViewController() : VQManagementStandInScreen("工作信息审核") {}
};

class VQPartyMemberAssessmentListViewController : public VQManagementItemStandIn {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQPartyMemberAssessmentListViewController";
  VQPartyMemberAssessmentListViewController() : VQManagementItemStandIn("党员审核") {}
};

// The confirming picker: the choices' "name" texts, a check mark that moves with a tap, and "完成",
// which hands the marked choice (the first when none was marked) to `callback` and goes back.
class VQSelectItemNoSaveViewController : public VQManagementStandInScreen,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQSelectItemNoSaveViewController";
  VQSelectItemNoSaveViewController() : VQManagementStandInScreen("") {}

  std::vector<base::Value> dataArray;
  std::optional<base::Value> currentSelected;
  std::function<void(const base::Value&)> callback;

  void viewDidLoad() override;
  void finish();

  size_t numberOfRowsInSection(ui::TableView&, size_t) override { return dataArray.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
};

void registerManagementStandIns();

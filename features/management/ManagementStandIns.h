#pragma once
// The tool screens the hub opens whose pages are still to be built, registered under their names
// with the properties the hub sets, so the hub's codes open them now and their pages replace them.
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "features/management/VQManagerHomeCellModel.h"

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

class VQPartyBuildingDataCategoryViewController : public VQManagementItemStandIn {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQPartyBuildingDataCategoryViewController";
  VQPartyBuildingDataCategoryViewController() : VQManagementItemStandIn("党建大数据") {}
};

class VQCalculatePartyMembershipDuesViewController : public VQManagementStandInScreen {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQCalculatePartyMembershipDuesViewController";
  VQCalculatePartyMembershipDuesViewController() : VQManagementStandInScreen("党费计算器") {}
};

void registerManagementStandIns();

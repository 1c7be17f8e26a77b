#pragma once
// The settings ("VQSettingViewController" of the storyboard "Me"): phone binding, password change,
// the font size, short-video autoplay and fingerprint settings kept in the user defaults, the cache
// size with its clearing, the entries to feedback, instructions, about and the user agreement, and
// the logout button. Every reload reads the settings afresh; the cache size is measured off the main
// thread whenever the screen shows and after a clearing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/login/VQAgreementConfirmDelegate.h"
#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "features/personal/VQTouchIDSettingView.h"
#include "platform/ui/TableView.h"

namespace ui {
class Switch;
}
class VQAgreementView;
class VQSettingViewController;

// One row of the settings: its title, how it shows, the text at its right and what a tap does.
struct SettingRow {
  enum class Look {
    Arrow,     // a disclosure arrow at the right
    Plain,     // no arrow
    Hairline,  // a half-point line that still opens its page; its title only for the screen reader
    Switch,    // a switch at the right instead of the arrow
  };
  const char* title;
  Look look;
  // The text at the right; none when null.
  std::string (VQSettingViewController::*detail)() const = nullptr;
  // What a tap on the row does; nothing when empty.
  std::function<void(VQSettingViewController&)> action;
};

class VQSettingViewController : public VQBaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public VQTouchIDSettingViewDelegate,
                                public VQAgreementConfirmDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQSettingViewController";
  static constexpr const char* kLogoutPath = "Logout";
  static constexpr const char* kLogoutTitle = "退出登录";

  std::shared_ptr<ui::TableView> tableView;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void viewWillAppear(bool animated) override;

  // "%.2fM" of the cache size; empty until its first measure has come back.
  std::string cacheSizeText() const;
  // The size of the cache, walked off the main thread each time the screen shows and after a
  // clearing; the row shows the figure when it is ready.
  void measureCache();
  std::shared_ptr<VQTouchIDSettingView> touchIDSettingView() const { return touchIDSettingView_; }

 private:
  // The sections of rows, top to bottom.
  static const std::vector<std::vector<SettingRow>>& rows();
  std::optional<ui::IndexPath> indexPathOf(std::string (VQSettingViewController::*detail)() const) const;

  void changeTouchIDSetting(ui::Switch& sender);
  void configFooterView();
  void logoutButtonClick();
  void cleanCacheClick();

  void understandSettingView(VQTouchIDSettingView& view) override;
  bool respondsToConfirmAgreementView() const override { return true; }
  void confirmAgreementView(VQAgreementView& view) override;

  size_t numberOfSectionsInTableView(ui::TableView& table) override;
  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

  std::shared_ptr<ui::TableViewCell> switchCell(ui::TableView& table, const SettingRow& row);
  // The bound phone number, or the prompt to bind one.
  std::string phoneText() const;
  std::string videoAutoplayText() const;
  void pushScreen(const VQScreenNames::Name& name);
  void openPhoneBinding();
  void openChangePassword();
  void openFontSize();
  void openVideoAutoplay();
  void showAgreement();
  // Whether the device can evaluate the biometric owner-authentication policy now.
  static bool canUseBiometrics();

  void clearCache();
  void showCacheSize(float megabytes);

  std::optional<float> cacheSize_;
  // The walk asked for last: an older one that ends later shows nothing.
  base::ReplyScope cacheWalks_;
  std::shared_ptr<VQTouchIDSettingView> touchIDSettingView_;
  std::shared_ptr<VQAgreementView> agreementView_;
};

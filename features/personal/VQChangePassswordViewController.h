#pragma once
// The password change form, built in code and pushed by the settings: the old password, the new one
// and its repetition. The new password goes to "User/ModifyPassword"; only once the server has
// accepted it does it replace the password kept for fingerprint login in the keychain.
#include <array>
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

class VQChangePassswordViewController : public VQBaseViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate,
                                        public ui::TextFieldDelegate {
 public:
  static constexpr const char* kPath = "User/ModifyPassword";
  static constexpr size_t kMaxLength = 18;
  static constexpr size_t kMinLength = 6;
  static constexpr std::array<const char*, 3> kPlaceholders = {"请输入原始密码", "新密码 (大于6位小于18位的数字或字母)",
                                                               "请重新输入新密码"};

  std::shared_ptr<ui::TableView> bgTableView;
  std::string originPassword;
  std::string nPassword;
  std::string verifyPassword;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void sendCommit();
  void requsetChangePassword();

  bool shouldChangeCharactersInRange(ui::TextField& field, base::Range range, const std::string& replacement) override;
  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 private:
  std::array<std::shared_ptr<ui::TextField>, 3> fields_;
};

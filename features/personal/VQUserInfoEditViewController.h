#pragma once
// The profile ("VQUserInfoEditViewController" of the storyboard "Me", title "个人信息"): the signed-in
// user's fields in three sections, each changed on its own through the one-field editor, the
// chooser, a picture upload or the phone binding. The current user record changes only after the
// server accepted a change; the table is read from it on every reload.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/login/VQUserModel.h"
#include "core/ui/VQBaseViewController.h"
#include "platform/gfx/Image.h"
#include "platform/ui/TableView.h"

class VQUserInfoEditViewController;

// One row of the profile: its title, the user's field it shows (with the prompt while that is
// empty), how it shows and what a tap does.
struct ProfileRow {
  enum class Look {
    Arrow,    // the field's text with a disclosure arrow
    Plain,    // the field's text, no arrow
    Avatar,   // the picture in a 75-point row
    IdPhoto,  // the portrait picture in a 50-point row
  };
  const char* title;
  std::optional<std::string> VQUserModel::*member;
  const char* prompt;
  Look look;
  // What a tap on the row does; nothing when empty.
  std::function<void(VQUserInfoEditViewController&, const ProfileRow&)> action;
};

class VQUserInfoEditViewController : public VQBaseViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQUserInfoEditViewController";

  std::shared_ptr<ui::TableView> tableView;
  // A picked ID photo waiting for the crop screen at the next appearance.
  gfx::ImagePtr idPhotoImage;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  // The sections of rows, top to bottom.
  static const std::vector<std::vector<ProfileRow>>& rows();

  size_t numberOfSectionsInTableView(ui::TableView& table) override;
  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& table, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

  std::shared_ptr<ui::TableViewCell> pictureCell(const ProfileRow& row);
  void switchToInfoEditTableVCWithTitle(const std::string& title, const std::string& defaultContent, int64_t type);
  void switchToSelectItemTableVCWithTitle(const std::string& title, const std::string& defaultContent, int64_t type);
  void changeCellDetailTextWithEditType(int64_t type, const std::string& content);
  void changeCellDetailTextWithSelectType(int64_t type, const std::string& content);
  // Sets the uploaded file's reference on the user. The upload and this step go on when the screen
  // has gone meanwhile (the picture was sent, the user's record takes it); only the screen's own
  // table waits for a screen still there.
  static void updateUserHeader(std::weak_ptr<VQUserInfoEditViewController> page, const std::string& reference,
                               int64_t type);
  static void uploadStaged(std::weak_ptr<VQUserInfoEditViewController> page, int64_t type,
                           const std::optional<std::filesystem::path>& file);
  // The table shows the current user again, when the screen is still there.
  static void reload(const std::weak_ptr<VQUserInfoEditViewController>& page);
  // Stages the picture and uploads it (type 1 avatar, 2 ID photo). The picture is encoded and
  // written off the main thread; the upload starts once it is staged.
  void updateUserAvatar(const gfx::ImagePtr& image, int64_t type);
  void pickAvatar();
  void pickIdPhoto();
  void presentCrop();
  void openPhoneBinding();
};

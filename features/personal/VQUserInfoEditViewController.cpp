#include "features/personal/VQUserInfoEditViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/login/VQVerifyPhoneViewController.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQRightImageTableViewCell.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/personal/VQInfoEditTableViewController.h"
#include "features/personal/VQProfileFields.h"
#include "features/personal/VQProfileUpload.h"
#include "features/personal/VQSelectItemTableViewController.h"
#include "media/VQImageCropViewController.h"
#include "media/VQMediaManager.h"
#include "platform/base/Background.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

using Page = VQUserInfoEditViewController;

namespace {

struct Row {
  std::optional<std::string> VQUserModel::*member;
  const char* prompt;
};

// The shown field and its prompt, by section and row (pictures and the phone row included).
const std::vector<std::vector<Row>>& rows() {
  static const std::vector<std::vector<Row>> table = {
      {{&VQUserModel::userAvatar, ""}},
      {{&VQUserModel::userName, "请填写姓名"},
       {&VQUserModel::account, "请填写用户名"},
       {&VQUserModel::gender, "请填写性别"},
       {&VQUserModel::birth, "请填写出生年月"},
       {&VQUserModel::nation, "请填写民族"},
       {&VQUserModel::partyType, ""},
       {&VQUserModel::partyTime, "请填写入党时间"},
       {&VQUserModel::idcard, "请填写身份证号"},
       {&VQUserModel::idPhoto, ""}},
      {{&VQUserModel::mobile, "请绑定手机号"},
       {&VQUserModel::email, "请填写常用邮箱"},
       {&VQUserModel::officePhone, "请填写办公电话"},
       {&VQUserModel::fax, "请填写传真号"}},
  };
  return table;
}

std::string currentValue(std::optional<std::string> VQUserModel::*member) {
  const auto& user = VQUserHelper::sharedInstance().currentUser();
  return user && (*user).*member ? *((*user).*member) : std::string();
}

// Editor type of a text row (1..8), 0 for rows that open no editor.
int64_t editTypeAt(const ui::IndexPath& indexPath) {
  if (indexPath.section == 1) {
    static const int64_t types[] = {1, 2, 0, 8, 0, 0, 4, 3, 0};
    return indexPath.row < 9 ? types[indexPath.row] : 0;
  }
  if (indexPath.section == 2) {
    static const int64_t types[] = {0, 5, 6, 7};
    return indexPath.row < 4 ? types[indexPath.row] : 0;
  }
  return 0;
}

}  // namespace

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("个人信息");
  titleArray = {{"头像"},
                {"姓名", "用户名", "性别", "出生年月", "民族", "党员类型", "入党时间", "身份证号", "证件照"},
                {"手机号", "邮箱", "办公电话", "传真号"}};
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  tableView->setBackgroundColor(VQColor::backgroundColor());
  tableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView->setTableFooterView(std::make_shared<ui::View>(gfx::Rect{0, 0, ui::Screen::main().bounds().width(), 40}));
  view()->addSubview(tableView);
  auto self = sharedThis<Page>();
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView->reloadData();
}

void Page::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView->setFrame(view()->bounds());
}

void Page::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  if (idPhotoImage) presentCrop();
}

void Page::presentCrop() {
  auto crop = VQImageCropViewController::make();
  crop->aspectRatioArray = {VQImageCropMenuItemModel::make(false, 5, 7)};
  crop->cropImage = idPhotoImage;
  crop->dismissCallback = guarded<Page>([](Page& page) { page.idPhotoImage = nullptr; });
  crop->ensureCallback = guarded<Page>([](Page& page, gfx::ImagePtr image) {
    page.idPhotoImage = nullptr;
    page.updateUserAvatar(image, 2);
  });
  presentViewController(crop, true);
}

void Page::pickAvatar() {
  VQMediaManager::sharedInstance()->takePhotoResource(
      sharedThis<Page>(), false, true, guarded<Page>([](Page& page, gfx::ImagePtr image) {
        if (image) page.updateUserAvatar(VQProfileUpload::fittedAvatar(image), 1);
      }));
}

void Page::pickIdPhoto() {
  VQMediaManager::sharedInstance()->takePhotoResource(sharedThis<Page>(), false, false,
                                                      guarded<Page>([](Page& page, gfx::ImagePtr image) {
                                                        if (image) page.idPhotoImage = image;
                                                      }));
}

void Page::updateUserAvatar(const gfx::ImagePtr& image, int64_t type) {
  const auto* kind = VQProfileUpload::kind(type);
  if (!kind || !image) return;
  // Touches wait from now on: the picture is on its way to the server.
  VQProgressHUD::showWithMaskType(2);
  auto staged = std::make_shared<std::optional<std::filesystem::path>>();
  base::runInBackground([image, kind, staged] { *staged = VQProfileUpload::stage(image, *kind); },
                        guarded<Page>([type, staged](Page& page) { page.uploadStaged(type, *staged); }));
}

void Page::uploadStaged(int64_t type, const std::optional<std::filesystem::path>& file) {
  const auto* kind = VQProfileUpload::kind(type);
  if (!kind) return;
  if (!file) {
    VQProgressHUD::showErrorWithStatus("图片保存失败");
    return;
  }
  VQUploadFileModel model;
  model.name = kind->fileName;
  model.paramName = "file";
  model.path = file->string();
  model.mimeType = "image/JPEG";
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  VQNetworking::sharedInstance().uploadWithURL(
      kind->uploadPath, model, parameters, nullptr,
      guarded<Page>([type](Page& page, const VQNetworking::Task&, const base::Value& reply) {
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        const base::Value* data = base::member(reply, "data");
        const base::Value* value = data ? base::member(*data, "value") : nullptr;
        if (!value || !value->is_string() || value->get<std::string>().empty()) {
          VQProgressHUD::showErrorWithStatus("获取的数据不太正确");
          return;
        }
        page.updateUserHeader(value->get<std::string>(), type);
      }),
      guarded<Page>([](Page&, const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void Page::updateUserHeader(const std::string& reference, int64_t type) {
  const auto* kind = VQProfileUpload::kind(type);
  if (!kind) return;
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters[kind->parameter] = reference;
  VQNetworking::sharedInstance().POST(
      kind->modifyPath, parameters,
      guarded<Page>([kind](Page& page, const VQNetworking::Task&, const base::Value& reply) {
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        const base::Value* address = base::member(reply, "data");
        if (!address || !address->is_string()) {
          VQProgressHUD::showErrorWithStatus("获取的数据不太正确");
          return;
        }
        VQProgressHUD::showSuccessWithStatus(kind->successText);
        VQProfileFields::commit(kind->member, address->get<std::string>());
        page.tableView->reloadData();
      }),
      guarded<Page>([](Page&, const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void Page::switchToInfoEditTableVCWithTitle(const std::string& title, const std::string& defaultContent, int64_t type) {
  auto editor = ui::Storyboard::instantiateAs<VQInfoEditTableViewController>(VQInfoEditTableViewController::kStoryboard,
                                                                              VQInfoEditTableViewController::kIdentifier);
  auto navigation = navigationController();
  if (!editor || !navigation) return;
  editor->setTitle(title);
  editor->defaultContent = defaultContent;
  editor->editType = type;
  editor->saveSuccessBlock = guarded<Page>([](Page& page, int64_t editType, const std::string& text) {
    page.changeCellDetailTextWithEditType(editType, text);
  });
  navigation->pushViewController(editor, true);
}

void Page::switchToSelectItemTableVCWithTitle(const std::string& title, const std::string& defaultContent, int64_t type) {
  auto chooser = ui::Storyboard::instantiateAs<VQSelectItemTableViewController>(
      VQSelectItemTableViewController::kStoryboard, VQSelectItemTableViewController::kIdentifier);
  auto navigation = navigationController();
  if (!chooser || !navigation) return;
  chooser->setTitle(title);
  chooser->defaultContent = defaultContent;
  chooser->selectType = type;
  chooser->saveSuccessBlock = guarded<Page>([](Page& page, int64_t selectType, const std::string& name) {
    page.changeCellDetailTextWithSelectType(selectType, name);
  });
  navigation->pushViewController(chooser, true);
}

void Page::changeCellDetailTextWithEditType(int64_t type, const std::string& content) {
  if (const auto* field = VQProfileFields::editField(type)) VQProfileFields::commit(field->member, content);
  tableView->reloadData();
}

void Page::changeCellDetailTextWithSelectType(int64_t type, const std::string& content) {
  if (const auto* field = VQProfileFields::selectField(type)) VQProfileFields::commit(field->member, content);
  tableView->reloadData();
}

void Page::openPhoneBinding() {
  auto verify = ui::Storyboard::instantiateAs<VQVerifyPhoneViewController>(VQVerifyPhoneViewController::kStoryboard,
                                                                            VQVerifyPhoneViewController::kIdentifier);
  auto navigation = navigationController();
  if (!verify || !navigation) return;
  verify->type = 2;
  verify->BindingPhoneSuccessBlock = guarded<Page>([](Page& page, const std::string& mobile) {
    VQProfileFields::commit(&VQUserModel::mobile, mobile);
    page.tableView->reloadData();
  });
  navigation->pushViewController(verify, true);
}

size_t Page::numberOfSectionsInTableView(ui::TableView&) { return titleArray.size(); }

size_t Page::numberOfRowsInSection(ui::TableView&, size_t section) {
  return section < titleArray.size() ? titleArray[section].size() : 0;
}

std::shared_ptr<ui::TableViewCell> Page::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  const std::string& title = titleArray[indexPath.section][indexPath.row];
  const Row& row = rows()[indexPath.section][indexPath.row];
  const bool avatar = indexPath.section == 0;
  const bool idPhoto = indexPath.section == 1 && indexPath.row == 8;
  if (avatar || idPhoto) {
    const char* nib = avatar ? VQRightImageTableViewCell::kNibName : VQRight57ImageTableViewCell::kNibName;
    std::shared_ptr<VQRightImageTableViewCell> cell;
    for (const auto& object : ui::Nib::instantiate(nib))
      if ((cell = std::dynamic_pointer_cast<VQRightImageTableViewCell>(object))) break;
    if (!cell) return std::make_shared<ui::TableViewCell>();
    VQCommon::configCommonCellUI(*cell, avatar ? 75 : 50);
    cell->viewWithTitle(title, currentValue(row.member));
    return cell;
  }
  auto cell = table.dequeueReusableCellWithIdentifier("RightDetailCell");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "RightDetailCell");
  const std::string value = currentValue(row.member);
  cell->textLabel().setText(title);
  cell->textLabel().setFont(VQFont::describeFont());
  cell->textLabel().setTextColor(VQColor::color333());
  cell->detailTextLabel().setText(value.empty() ? row.prompt : value);
  cell->detailTextLabel().setFont(VQFont::describeFont());
  cell->detailTextLabel().setTextColor(VQColor::color999());
  if (indexPath.section == 1 && indexPath.row == 5) {
    cell->setAccessoryView(nullptr);
    VQCommon::configLineCellUI(*cell, 50);
  } else {
    VQCommon::configCommonCellUI(*cell, 50);
  }
  return cell;
}

std::optional<double> Page::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return indexPath.section == 0 ? 75 : 50;
}
std::optional<double> Page::heightForHeaderInSection(ui::TableView&, size_t) { return 10; }
std::optional<double> Page::heightForFooterInSection(ui::TableView&, size_t) { return 0.001; }

void Page::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  const std::string& title = titleArray[indexPath.section][indexPath.row];
  const std::string value = currentValue(rows()[indexPath.section][indexPath.row].member);
  if (indexPath.section == 0) return pickAvatar();
  if (indexPath.section == 1 && indexPath.row == 8) return pickIdPhoto();
  if (indexPath.section == 1 && indexPath.row == 2) return switchToSelectItemTableVCWithTitle(title, value, 1);
  if (indexPath.section == 1 && indexPath.row == 4) return switchToSelectItemTableVCWithTitle(title, value, 2);
  if (indexPath.section == 2 && indexPath.row == 0) return openPhoneBinding();
  if (const int64_t type = editTypeAt(indexPath)) switchToInfoEditTableVCWithTitle(title, value, type);
}

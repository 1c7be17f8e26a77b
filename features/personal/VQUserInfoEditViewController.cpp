/*
 * Runs the profile screen. A static table of sections gives each row a user field, a look and a
 * tap action, and the data source methods read that table against the current user record. Taps
 * lead to the one-field editor, the chooser, phone verification or a picture picker. Their success
 * callbacks commit the value into the record through VQProfileFields and reload the table only
 * while the screen still exists. A picture takes a longer path: it is picked (an ID photo first
 * waits for the crop screen on the next appearance), staged in the background, uploaded, and its
 * reference is then set by a second request before the record changes.
 */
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

// Gives an empty string both when no user is signed in and when the field is unset, so callers
// show the row's prompt in either case.
std::string currentValue(std::optional<std::string> VQUserModel::*member) {
  const auto& user = VQUserHelper::sharedInstance().currentUser();
  return user && (*user).*member ? *((*user).*member) : std::string();
}

}  // namespace

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("个人信息");
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  tableView->setBackgroundColor(VQColor::backgroundColor());
  tableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView->setTableFooterView(std::make_shared<ui::View>(gfx::Rect{0, 0, ui::Screen::main().bounds().width(), 40}));
  view()->addSubview(tableView);
  // The table holds this page only through weak references, so a shared pointer to the page is
  // needed here.
  auto self = sharedThis<Page>();
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView->reloadData();
}

void Page::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  // Keeps the table the size of the view on every layout.
  tableView->setFrame(view()->bounds());
}

void Page::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  // An ID photo picked while this screen was covered is cropped once the screen is back. Both crop
  // outcomes clear it, so the crop does not come up again at the next appearance.
  if (idPhotoImage) presentCrop();
}

void Page::presentCrop() {
  auto crop = VQImageCropViewController::make();
  // The crop offers a single ratio item, 5 by 7.
  crop->aspectRatioArray = {VQImageCropMenuItemModel::make(false, 5, 7)};
  crop->cropImage = idPhotoImage;
  // Cancelling drops the picked photo without uploading anything.
  crop->dismissCallback = guarded<Page>([](Page& page) { page.idPhotoImage = nullptr; });
  crop->ensureCallback = guarded<Page>([](Page& page, gfx::ImagePtr image) {
    page.idPhotoImage = nullptr;
    // Type 2 sends the cropped picture as the ID photo.
    page.updateUserAvatar(image, 2);
  });
  presentViewController(crop, true);
}

void Page::pickAvatar() {
  VQMediaManager::sharedInstance()->takePhotoResource(
      sharedThis<Page>(), false, true, guarded<Page>([](Page& page, gfx::ImagePtr image) {
        // A null image uploads nothing. A picked avatar is fitted first and then sent as type 1.
        if (image) page.updateUserAvatar(VQProfileUpload::fittedAvatar(image), 1);
      }));
}

void Page::pickIdPhoto() {
  VQMediaManager::sharedInstance()->takePhotoResource(sharedThis<Page>(), false, false,
                                                      guarded<Page>([](Page& page, gfx::ImagePtr image) {
                                                        // The ID photo is only kept here; cropping waits for
                                                        // viewDidAppear.
                                                        if (image) page.idPhotoImage = image;
                                                      }));
}

void Page::updateUserAvatar(const gfx::ImagePtr& image, int64_t type) {
  const auto* kind = VQProfileUpload::kind(type);
  // An unknown type or a null image returns before the progress mask appears.
  if (!kind || !image) return;
  // Touches wait from now on: the picture is on its way to the server.
  VQProgressHUD::showWithMaskType(2);
  // The staged path lives in a shared slot so the background job can fill it and the completion
  // can read it after this call has returned.
  auto staged = std::make_shared<std::optional<std::filesystem::path>>();
  base::runInBackground([image, kind, staged] { *staged = VQProfileUpload::stage(image, *kind); },
                        [weak = weakThis<Page>(), type, staged] { uploadStaged(weak, type, *staged); });
}

void Page::reload(const std::weak_ptr<Page>& page) {
  if (auto shown = page.lock()) shown->tableView->reloadData();
}

void Page::uploadStaged(std::weak_ptr<Page> page, int64_t type, const std::optional<std::filesystem::path>& file) {
  const auto* kind = VQProfileUpload::kind(type);
  // Only the type crosses the background hop, so the kind is looked up again.
  if (!kind) return;
  // An empty path means staging failed, and nothing is uploaded.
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
  // Without a token an empty string is sent.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  VQNetworking::sharedInstance().uploadWithURL(
      kind->uploadPath, model, parameters, nullptr,
      [page, type](const VQNetworking::Task&, const base::Value& reply) {
        // Any code other than 200 shows the server's message and stops the chain.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // A reply passes only when data.value is a non-empty string. For example,
        // {"code":200,"data":{"value":"abc"}} hands "abc" on as the reference.
        const base::Value* data = base::member(reply, "data");
        const base::Value* value = data ? base::member(*data, "value") : nullptr;
        if (!value || !value->is_string() || value->get<std::string>().empty()) {
          VQProgressHUD::showErrorWithStatus("获取的数据不太正确");
          return;
        }
        updateUserHeader(page, value->get<std::string>(), type);
      },
      [](const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void Page::updateUserHeader(std::weak_ptr<Page> page, const std::string& reference, int64_t type) {
  const auto* kind = VQProfileUpload::kind(type);
  if (!kind) return;
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  // The field that carries the reference is named by the kind, so each picture type sets its own
  // field.
  parameters[kind->parameter] = reference;
  VQNetworking::sharedInstance().POST(
      kind->modifyPath, parameters,
      [page, kind](const VQNetworking::Task&, const base::Value& reply) {
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        const base::Value* address = base::member(reply, "data");
        // Unlike the upload reply, this one needs data itself to be a string, and an empty one is
        // accepted.
        if (!address || !address->is_string()) {
          VQProgressHUD::showErrorWithStatus("获取的数据不太正确");
          return;
        }
        VQProgressHUD::showSuccessWithStatus(kind->successText);
        // The record changes only after both requests have succeeded. The commit happens even when
        // the screen is gone, and only the reload waits for a live screen.
        VQProfileFields::commit(kind->member, address->get<std::string>());
        reload(page);
      },
      [](const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void Page::switchToInfoEditTableVCWithTitle(const std::string& title, const std::string& defaultContent, int64_t type) {
  auto editor = ui::Storyboard::instantiateAs<VQInfoEditTableViewController>(VQInfoEditTableViewController::kStoryboard,
                                                                              VQInfoEditTableViewController::kIdentifier);
  auto navigation = navigationController();
  // If the storyboard gives no editor or the page has no navigation controller, the tap does
  // nothing.
  if (!editor || !navigation) return;
  editor->setTitle(title);
  editor->defaultContent = defaultContent;
  editor->editType = type;
  // A saved value goes into the user's record even when this screen has gone meanwhile.
  editor->saveSuccessBlock = [weak = weakThis<Page>()](int64_t editType, const std::string& text) {
    // An edit type with no field commits nothing, but the table is still reloaded.
    if (const auto* field = VQProfileFields::editField(editType)) VQProfileFields::commit(field->member, text);
    reload(weak);
  };
  navigation->pushViewController(editor, true);
}

void Page::switchToSelectItemTableVCWithTitle(const std::string& title, const std::string& defaultContent, int64_t type) {
  auto chooser = ui::Storyboard::instantiateAs<VQSelectItemTableViewController>(
      VQSelectItemTableViewController::kStoryboard, VQSelectItemTableViewController::kIdentifier);
  auto navigation = navigationController();
  // As with the editor, the tap does nothing without a chooser or a navigation controller.
  if (!chooser || !navigation) return;
  chooser->setTitle(title);
  chooser->defaultContent = defaultContent;
  chooser->selectType = type;
  chooser->saveSuccessBlock = [weak = weakThis<Page>()](int64_t selectType, const std::string& name) {
    // A chosen item is stored under its field found by the select type, and unknown types are
    // skipped.
    if (const auto* field = VQProfileFields::selectField(selectType)) VQProfileFields::commit(field->member, name);
    reload(weak);
  };
  navigation->pushViewController(chooser, true);
}

void Page::changeCellDetailTextWithEditType(int64_t type, const std::string& content) {
  if (const auto* field = VQProfileFields::editField(type)) VQProfileFields::commit(field->member, content);
  // Commits straight into the record and reloads, without waiting on any callback.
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
  verify->BindingPhoneSuccessBlock = [weak = weakThis<Page>()](const std::string& mobile) {
    // The verified number goes directly into the mobile field, with no field lookup.
    VQProfileFields::commit(&VQUserModel::mobile, mobile);
    reload(weak);
  };
  navigation->pushViewController(verify, true);
}

// The table is built once and shared by every page. Its actions capture only a type number, and
// the page is handed to them at tap time.
const std::vector<std::vector<ProfileRow>>& Page::rows() {
  using Look = ProfileRow::Look;
  // The one-field editor and the chooser, each of the field type it edits.
  const auto edit = [](int64_t type) {
    return [type](Page& page, const ProfileRow& row) {
      // The editor starts from the field's current value (empty when unset), never from the
      // prompt.
      page.switchToInfoEditTableVCWithTitle(row.title, currentValue(row.member), type);
    };
  };
  const auto choose = [](int64_t type) {
    return [type](Page& page, const ProfileRow& row) {
      page.switchToSelectItemTableVCWithTitle(row.title, currentValue(row.member), type);
    };
  };
  const auto pickAvatar = [](Page& page, const ProfileRow&) { page.pickAvatar(); };
  const auto pickIdPhoto = [](Page& page, const ProfileRow&) { page.pickIdPhoto(); };
  const auto bindPhone = [](Page& page, const ProfileRow&) { page.openPhoneBinding(); };
  // The numbers given to edit and choose are the types that editField and selectField look up in
  // the save callbacks, so a row's number and its field must agree. The party type row has no
  // action, so tapping it does nothing.
  static const std::vector<std::vector<ProfileRow>> table = {
      {{"头像", &VQUserModel::userAvatar, "", Look::Avatar, pickAvatar}},
      {{"姓名", &VQUserModel::userName, "请填写姓名", Look::Arrow, edit(1)},
       {"用户名", &VQUserModel::account, "请填写用户名", Look::Arrow, edit(2)},
       {"性别", &VQUserModel::gender, "请填写性别", Look::Arrow, choose(1)},
       {"出生年月", &VQUserModel::birth, "请填写出生年月", Look::Arrow, edit(8)},
       {"民族", &VQUserModel::nation, "请填写民族", Look::Arrow, choose(2)},
       {"党员类型", &VQUserModel::partyType, "", Look::Plain, nullptr},
       {"入党时间", &VQUserModel::partyTime, "请填写入党时间", Look::Arrow, edit(4)},
       {"身份证号", &VQUserModel::idcard, "请填写身份证号", Look::Arrow, edit(3)},
       {"证件照", &VQUserModel::idPhoto, "", Look::IdPhoto, pickIdPhoto}},
      {{"手机号", &VQUserModel::mobile, "请绑定手机号", Look::Arrow, bindPhone},
       {"邮箱", &VQUserModel::email, "请填写常用邮箱", Look::Arrow, edit(5)},
       {"办公电话", &VQUserModel::officePhone, "请填写办公电话", Look::Arrow, edit(6)},
       {"传真号", &VQUserModel::fax, "请填写传真号", Look::Arrow, edit(7)}},
  };
  return table;
}

size_t Page::numberOfSectionsInTableView(ui::TableView&) { return rows().size(); }

size_t Page::numberOfRowsInSection(ui::TableView&, size_t section) {
  // A section past the end has no rows.
  return section < rows().size() ? rows()[section].size() : 0;
}

std::shared_ptr<ui::TableViewCell> Page::pictureCell(const ProfileRow& row) {
  const bool avatar = row.look == ProfileRow::Look::Avatar;
  // The avatar comes from one nib and the ID photo from the other.
  const char* nib = avatar ? VQRightImageTableViewCell::kNibName : VQRight57ImageTableViewCell::kNibName;
  std::shared_ptr<VQRightImageTableViewCell> cell;
  // The first object of the nib that is a VQRightImageTableViewCell is used. If there is none, an
  // empty plain cell is returned.
  for (const auto& object : ui::Nib::instantiate(nib))
    if ((cell = std::dynamic_pointer_cast<VQRightImageTableViewCell>(object))) break;
  if (!cell) return std::make_shared<ui::TableViewCell>();
  // The height passed here, 75 or 50, matches heightForRowAtIndexPath.
  VQCommon::configCommonCellUI(*cell, avatar ? 75 : 50);
  cell->viewWithTitle(row.title, currentValue(row.member));
  return cell;
}

std::shared_ptr<ui::TableViewCell> Page::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  const ProfileRow& row = rows()[indexPath.section][indexPath.row];
  // Picture rows skip the reuse queue, and each is made afresh from its nib.
  if (row.look == ProfileRow::Look::Avatar || row.look == ProfileRow::Look::IdPhoto) return pictureCell(row);
  auto cell = table.dequeueReusableCellWithIdentifier("RightDetailCell");
  // When the queue has no cell, a Value1 cell is made under the same identifier, so later rows can
  // reuse it.
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "RightDetailCell");
  const std::string value = currentValue(row.member);
  cell->textLabel().setText(row.title);
  cell->textLabel().setFont(VQFont::describeFont());
  cell->textLabel().setTextColor(VQColor::color333());
  // An empty field shows the prompt. The party type row's prompt is empty, so that row is blank
  // until it has a value.
  cell->detailTextLabel().setText(value.empty() ? row.prompt : value);
  cell->detailTextLabel().setFont(VQFont::describeFont());
  cell->detailTextLabel().setTextColor(VQColor::color999());
  // Plain rows drop the accessory and get the line styling, while all other text rows get the
  // common styling at 50 points.
  if (row.look == ProfileRow::Look::Plain) {
    cell->setAccessoryView(nullptr);
    VQCommon::configLineCellUI(*cell, 50);
  } else {
    VQCommon::configCommonCellUI(*cell, 50);
  }
  return cell;
}

std::optional<double> Page::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return rows()[indexPath.section][indexPath.row].look == ProfileRow::Look::Avatar ? 75 : 50;
}
std::optional<double> Page::heightForHeaderInSection(ui::TableView&, size_t) { return 10; }
// A near-zero footer leaves the 10-point headers as the only gaps between sections.
std::optional<double> Page::heightForFooterInSection(ui::TableView&, size_t) { return 0.001; }

void Page::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // A selection outside the table is ignored.
  if (indexPath.section >= rows().size() || indexPath.row >= rows()[indexPath.section].size()) return;
  const ProfileRow& row = rows()[indexPath.section][indexPath.row];
  // The row itself is passed along, so the edit and choose actions can read its title and field.
  if (row.action) row.action(*this, row);
}

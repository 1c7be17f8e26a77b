/*
 * Describes the editable profile fields and saves them. The edit and select types index the two
 * tables from 1, and each entry pairs a label, a request path, a parameter key and the user
 * member. save posts a change and reports success or failure, and commit writes a value into the
 * current user.
 */
#include "features/personal/VQProfileFields.h"

#include <array>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"

namespace VQProfileFields {

namespace {

const std::array<Field, 8> kEditFields = {{
    {"姓名", "User/ModifyRealName", "name", &VQUserModel::userName},
    {"用户名", "User/ModifyUserName", "username", &VQUserModel::account},
    {"身份证号", "User/ModifyIdcard", "idcard", &VQUserModel::idcard},
    {"入党时间", "User/ModifyPartytime", "time", &VQUserModel::partyTime},
    {"邮箱", "User/ModifyEmail", "email", &VQUserModel::email},
    {"办公电话", "User/ModifyOfficephone", "office_phone", &VQUserModel::officePhone},
    {"传真号", "User/ModifyFax", "fax", &VQUserModel::fax},
    {"出生年月", "User/ModifyBirthday", "birthday", &VQUserModel::birth},
}};

const std::array<Field, 2> kSelectFields = {{
    {"性别", "User/ModifySex", "sex", &VQUserModel::gender},
    {"民族", "User/ModifyNation", "nation", &VQUserModel::nation},
}};

}  // namespace

const Field* editField(int64_t editType) {
  // Counting from 1: editType 1 picks 姓名 and 8 picks 出生年月, while 0, 9 or a negative type gives
  // nullptr.
  return editType >= 1 && editType <= static_cast<int64_t>(kEditFields.size()) ? &kEditFields[editType - 1] : nullptr;
}

const Field* selectField(int64_t selectType) {
  return selectType >= 1 && selectType <= static_cast<int64_t>(kSelectFields.size()) ? &kSelectFields[selectType - 1]
                                                                                     : nullptr;
}

// 4 and 8 are the 入党时间 and 出生年月 entries; 6 and 7 are 办公电话 and 传真号.
bool isDateType(int64_t editType) { return editType == 4 || editType == 8; }
bool isNumberType(int64_t editType) { return editType == 6 || editType == 7; }

void commit(std::optional<std::string> VQUserModel::*member, const std::string& value) {
  auto user = VQUserHelper::sharedInstance().currentUser();
  // With no current user nothing is written.
  if (!user) return;
  (*user).*member = value;
  VQUserHelper::sharedInstance().setCurrentUser(std::move(user));
}

void save(const std::string& path, base::Value parameters, std::function<void()> saved, std::function<void()> failed) {
  VQProgressHUD::show();
  VQNetworking::sharedInstance().POST(
      path, parameters,
      [saved, failed](const VQNetworking::Task&, const base::Value& reply) {
        // Any code but 200 counts as a refusal: its "msg" is shown and failed runs. Either
        // callback may be empty.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          if (failed) failed();
          return;
        }
        VQProgressHUD::showSuccessWithStatus("保存成功");
        if (saved) saved();
      },
      [failed](const VQNetworking::Task&, const base::Error& error) {
        // A transport error shows the error info and runs failed too, so each request runs either
        // saved or failed.
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
        if (failed) failed();
      });
}

}  // namespace VQProfileFields

#pragma once
// What the profile's editors send and where an accepted value goes: the request path and parameter
// of each editor type and chooser type, the current user's field each one changes, and the one save
// request they all make. The current user record changes only through commit(), which the screens
// call after the server's 200.
#include <functional>
#include <optional>
#include <string>

#include "core/login/VQUserModel.h"
#include "platform/base/Value.h"

namespace VQProfileFields {

struct Field {
  const char* title;
  const char* path;
  const char* parameter;
  std::optional<std::string> VQUserModel::*member;
};

// Editor types 1 to 8 (name, user name, ID number, party date, e-mail, office phone, fax, birthday).
const Field* editField(int64_t editType);
// Chooser types 1 (gender) and 2 (ethnicity).
const Field* selectField(int64_t selectType);
// Whether the editor type picks a date instead of taking typed text.
bool isDateType(int64_t editType);
// Whether the editor type takes the number pad.
bool isNumberType(int64_t editType);

// Writes the value into the current user's field (nothing when nobody is signed in).
void commit(std::optional<std::string> VQUserModel::*member, const std::string& value);

// POSTs the parameters to the path behind the progress overlay; a 200 shows "保存成功" and runs
// `saved`; another code shows "msg", a transport failure the error text, and `failed` runs.
void save(const std::string& path, base::Value parameters, std::function<void()> saved, std::function<void()> failed);

}  // namespace VQProfileFields

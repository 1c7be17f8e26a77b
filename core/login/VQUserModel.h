#pragma once
// The logged-in user as "User/UserInfo" sends it under "data": twenty texts. A field the server never
// sent stays absent, which is not the same as an empty text (requests leave absent values out).
// Numbers the server sends for these keys read as their decimal text.
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

class VQUserModel {
 public:
  std::optional<std::string> userID;       // "id"
  std::optional<std::string> userName;     // "name"
  std::optional<std::string> account;      // "username"
  std::optional<std::string> userAvatar;   // "favicon"
  std::optional<std::string> mobile;       // "mobile"
  std::optional<std::string> birth;        // "birthday"
  std::optional<std::string> branchName;   // "branch"
  std::optional<std::string> unitName;     // "dept"
  std::optional<std::string> email;        // "email"
  std::optional<std::string> fax;          // "fax"
  std::optional<std::string> idcard;       // "idcard"
  std::optional<std::string> nation;       // "nation"
  std::optional<std::string> nationID;     // "nation_id"
  std::optional<std::string> officePhone;  // "office_phone"
  std::optional<std::string> partyTime;    // "party_time"
  std::optional<std::string> gender;       // "sex"
  std::optional<std::string> genderID;     // "sex_id"
  std::optional<std::string> partyType;    // "type"
  std::optional<std::string> userType;     // "special"
  std::optional<std::string> idPhoto;      // "official_favicon"

  static const base::KeyTable<VQUserModel>& keyTable();

  // A user read from a dictionary; none when the value is not a dictionary.
  static std::optional<VQUserModel> fromDictionary(const base::Value& dictionary);
  base::Value toDictionary() const;

  bool operator==(const VQUserModel& other) const { return keyTable().equal(*this, other); }
};

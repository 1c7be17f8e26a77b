/*
 * Tests VQUserModel's conversion between the server's user-info object and its twenty optional
 * string fields. fromDictionary reads each server key into a field: numbers become their decimal
 * text, empty text stays empty, and null or missing keys stay absent. toDictionary writes the
 * fields back under the same keys, with null for absent ones. Equality compares every field, so a
 * round trip through both methods must give an equal model.
 */
#include "core/login/VQUserModel.h"

#include <gtest/gtest.h>

using base::Value;

namespace {

// A "User/UserInfo" data object as the server sends it: ids as numbers, some texts empty or null.
const char* kUserInfo = R"({
  "id": 1024, "name": "张三", "username": "zhangsan", "favicon": "http://files.example/a.png",
  "mobile": "13800000000", "birthday": "1990-01-01", "branch": "第一党支部", "dept": "办公室",
  "email": "z@example.com", "fax": "", "idcard": "110101199001010011", "nation": "汉族",
  "nation_id": 1, "office_phone": null, "party_time": "2015-07-01", "sex": "男", "sex_id": "1",
  "type": "正式党员", "special": 0, "official_favicon": "http://files.example/b.png",
  "unknown_key": "ignored"
})";

}  // namespace

TEST(VQUserModel, ReadsTheTwentyKeysOfUserInfo) {
  VQUserModel user = *VQUserModel::fromDictionary(Value::parse(kUserInfo));
  // Each pair holds a field and its expected value. The numbers 1024, 1 and 0 arrive as "1024",
  // "1" and "0", fax stays empty, and the null office_phone stays absent.
  const std::pair<std::optional<std::string>, std::optional<std::string>> fields[] = {
      {user.userID, "1024"},
      {user.userName, "张三"},
      {user.account, "zhangsan"},
      {user.userAvatar, "http://files.example/a.png"},
      {user.mobile, "13800000000"},
      {user.birth, "1990-01-01"},
      {user.branchName, "第一党支部"},
      {user.unitName, "办公室"},
      {user.email, "z@example.com"},
      {user.fax, ""},
      {user.idcard, "110101199001010011"},
      {user.nation, "汉族"},
      {user.nationID, "1"},
      {user.officePhone, std::nullopt},
      {user.partyTime, "2015-07-01"},
      {user.gender, "男"},
      {user.genderID, "1"},
      {user.partyType, "正式党员"},
      {user.userType, "0"},
      {user.idPhoto, "http://files.example/b.png"},
  };
  for (size_t i = 0; i < std::size(fields); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fields[i].first, fields[i].second);
  }
}

TEST(VQUserModel, AnEmptyUserHasEveryFieldAbsentAndMissingKeysStayAbsent) {
  VQUserModel empty;
  Value encoded = empty.toDictionary();
  // An empty model still encodes all twenty keys, each as null.
  ASSERT_EQ(encoded.size(), 20u);
  for (const auto& [key, value] : encoded.items()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(value.is_null());
  }
  VQUserModel partial = *VQUserModel::fromDictionary(Value::parse(R"({"id": "7", "name": ""})"));
  EXPECT_EQ(partial.userID, "7");
  EXPECT_EQ(partial.userName, "");
  EXPECT_FALSE(partial.account.has_value());
  // A value that is not an object yields no model at all.
  EXPECT_FALSE(VQUserModel::fromDictionary(Value::array()).has_value());
}

TEST(VQUserModel, EncodesBackUnderTheServerKeysAndComparesByEveryField) {
  VQUserModel user = *VQUserModel::fromDictionary(Value::parse(kUserInfo));
  Value encoded = user.toDictionary();
  EXPECT_EQ(encoded["id"], "1024");
  EXPECT_EQ(encoded["official_favicon"], "http://files.example/b.png");
  EXPECT_FALSE(encoded.contains("unknown_key"));
  // Keys the model does not know are dropped, and decoding its own encoding gives back an equal
  // model.
  EXPECT_EQ(*VQUserModel::fromDictionary(encoded), user);

  VQUserModel other = user;
  other.idPhoto = "http://files.example/c.png";
  // Changing a single field breaks equality.
  EXPECT_FALSE(other == user);
  other = user;
  other.fax.reset();  // absent differs from the empty text
  EXPECT_FALSE(other == user);
}

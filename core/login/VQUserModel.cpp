#include "core/login/VQUserModel.h"

const base::KeyTable<VQUserModel>& VQUserModel::keyTable() {
  static const base::KeyTable<VQUserModel> table{
      {"id", &VQUserModel::userID},
      {"name", &VQUserModel::userName},
      {"username", &VQUserModel::account},
      {"favicon", &VQUserModel::userAvatar},
      {"mobile", &VQUserModel::mobile},
      {"birthday", &VQUserModel::birth},
      {"branch", &VQUserModel::branchName},
      {"dept", &VQUserModel::unitName},
      {"email", &VQUserModel::email},
      {"fax", &VQUserModel::fax},
      {"idcard", &VQUserModel::idcard},
      {"nation", &VQUserModel::nation},
      {"nation_id", &VQUserModel::nationID},
      {"office_phone", &VQUserModel::officePhone},
      {"party_time", &VQUserModel::partyTime},
      {"sex", &VQUserModel::gender},
      {"sex_id", &VQUserModel::genderID},
      {"type", &VQUserModel::partyType},
      {"special", &VQUserModel::userType},
      {"official_favicon", &VQUserModel::idPhoto},
  };
  return table;
}

std::optional<VQUserModel> VQUserModel::fromDictionary(const base::Value& dictionary) {
  return base::modelFromDictionary<VQUserModel>(dictionary);
}

base::Value VQUserModel::toDictionary() const { return base::modelToDictionary(*this); }

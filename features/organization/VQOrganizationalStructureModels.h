#pragma once
// The records of the organisation structure: the whole structure reply (read from its top level,
// beside "code" and "msg"), one organisation, its leaders, members and subordinate organisations.
// The organisation record is also what the branch QR-code page shows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/ModelMapping.h"

struct VQOrganizationalStructureDetailModel {
  std::string organizationalID;  // "id"
  std::string name;              // "name"
  std::string numberOfMembers;   // "num"
  std::string qrCodeTime;        // "qrcode_time": the caption under the QR code
  std::string qrCodeURL;         // "qrcode_url": the text the QR code encodes

  static const base::KeyTable<VQOrganizationalStructureDetailModel>& keyTable();
};

struct VQOrganizationalStructureLeaderModel {
  std::string userType;  // "duty_name": the post
  std::string userName;  // "real_name"
  std::string userID;    // "uid"

  static const base::KeyTable<VQOrganizationalStructureLeaderModel>& keyTable();
};

struct VQOrganizationalStructureMemberModel {
  static constexpr int64_t kAllMembersIndex = -1;  // the summary row "全部党员"

  std::string userName;  // "real_name"
  int64_t index = 0;     // not read

  static const base::KeyTable<VQOrganizationalStructureMemberModel>& keyTable();
};

struct VQOrganizationalStructureSubprojectModel {
  std::string name;   // "dept_name"
  std::string ca;     // "ca": the path of the screen that shows it
  std::string dID;    // "dept_id"
  int64_t index = 0;  // not read: the row's position, for alternate shading

  static const base::KeyTable<VQOrganizationalStructureSubprojectModel>& keyTable();
};

struct VQOrganizationalStructureInfoModel {
  VQOrganizationalStructureDetailModel detail;                     // "dept_detail"
  std::vector<VQOrganizationalStructureLeaderModel> leaders;       // "dept_leader"
  std::vector<VQOrganizationalStructureMemberModel> users;         // "dept_users"
  std::vector<VQOrganizationalStructureSubprojectModel> subprojects;  // "under_dept_list"

  static const base::KeyTable<VQOrganizationalStructureInfoModel>& keyTable();
};

#pragma once
// The facts of one party branch, read from the "data" of the info detail's reply, with the header's
// heights that the device measures once per reply.
#include <string>

#include "platform/base/ModelMapping.h"

struct VQOrganizationalStructureInfoDetailModel {
  std::string branchName;         // "branch_name"
  std::string superUnitName;      // "dept_name"
  std::string branchTelNum;       // "contact"
  std::string secretaryName;      // "secretary"
  std::string secretaryWorkTime;  // "position_date"
  std::string secretaryBirthday;  // "birthday_year"
  std::string secretaryJob;       // "admin_duty"
  std::string unitPersonNum;      // "dept_member"
  std::string partyMemberNum;     // "party_member"
  std::string pre_member;         // "pre_member"
  std::string develop_member;     // "develop_member"
  std::string active_member;      // "active_member"
  std::string less_college;       // "less_college"
  std::string college;            // "college"
  std::string over_college;       // "over_college"
  std::string less_threefive;     // "less_threefive"
  std::string threefive_fifty;    // "threefive_fifty"
  std::string fifty_sixty;        // "fifty_sixty"
  std::string over_sixty;         // "over_sixty"
  std::string qrcode_url;         // "qrcode_url"
  std::string qrcode_time;        // "qrcode_time"
  std::string branchID;           // "id"

  // Measured on the device, never read.
  double branchNameLabelHeight = 0;
  double superUnitLabelHeight = 0;
  double telNumLabelHeight = 0;
  double branchInfoHeaderCellHeight = 0;

  static const base::KeyTable<VQOrganizationalStructureInfoDetailModel>& keyTable();
};

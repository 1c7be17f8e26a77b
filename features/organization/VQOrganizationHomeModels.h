#pragma once
// The records of the organisation home, read from its replies through their key tables. The info and
// the statistics are read from the top level of their replies (beside "code" and "msg"); the row
// records are elements of a list of the reply. Counts travel as texts, as the server sends them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/ModelMapping.h"

// One tab, or one entry of a ranking menu's second level.
struct VQOrganizationHomeMenuItemModel {
  std::string name;                 // "name": the tab's title
  std::string ca;                   // "ca": the request path of the tab's list
  std::string type;                 // "menu_type": 1 statistics .. 7 members
  std::string haveSecondLevelMenu;  // "array_type": 1 makes the tab a ranking menu
  // "array_data": index 0 the personal ranking, index 1 the branch ranking.
  std::vector<VQOrganizationHomeMenuItemModel> secondLevelMenuArray;

  bool isRankingMenu() const;
  // The integer value of `type` (0 for a text that is not a number).
  int64_t typeValue() const;

  static const base::KeyTable<VQOrganizationHomeMenuItemModel>& keyTable();
};

struct VQOrganizationHomeInfoModel {
  std::string branchName;  // "branch_name"
  std::string unitName;    // "dept_name"
  std::string unitID;      // "dept_id": sent as "dept_id" with every list request
  std::string startDate;   // "detail"."start"; "-" when the detail lacks it
  std::string endDate;     // "detail"."end"
  std::string contact;     // "detail"."contact"
  std::string icon;        // "icon": the avatar's address
  std::vector<VQOrganizationHomeMenuItemModel> menuArray;  // "menu_arr", in server order
  std::string qrCodeURL;   // "qrcode_url": empty means no QR code
  int64_t numberOfLeader = 0;  // not read: set from the members reply's "leaders_num"
  int64_t numberOfPerson = 0;  // not read: set from the members reply's "members_num"
  std::string unitAddress;     // "detail"."address"

  static const base::KeyTable<VQOrganizationHomeInfoModel>& keyTable();
};

// One count of the statistics row; made on the device, never read.
struct VQOrganizationHomeStatisticAnalysisItemModel {
  std::string icon;  // the name of a bundle picture
  std::string infoNum;
  std::string title;
};

// One point of a weekly series.
struct VQOrganizationHomeStatisticAnalysisChartModel {
  std::string title;  // "week"
  std::string num;    // "num"

  static const base::KeyTable<VQOrganizationHomeStatisticAnalysisChartModel>& keyTable();
};

struct VQOrganizationHomeStatisticAnalysisModel {
  std::string mem_num;     // "mem_num"
  std::string dept_num;    // "dept_num"
  std::string branch_num;  // "branch_num"
  std::vector<VQOrganizationHomeStatisticAnalysisItemModel> itemArray;  // built by configItemArray
  std::string branchTodayNum;      // "branch_act_data": its last point's "num", "0" without points
  std::string branchTotalNum;      // "branch_act_all_num"
  std::string departmentTodayNum;  // "dept_act_data": its last point's "num", "0" without points
  std::string departmentTotalNum;  // "dept_act_all_num"
  std::vector<VQOrganizationHomeStatisticAnalysisChartModel> branchArray;      // "branch_act_data"
  std::vector<VQOrganizationHomeStatisticAnalysisChartModel> departmentArray;  // "dept_act_data"

  // The three counts of the statistics row: members, committees, branches.
  void configItemArray();

  static const base::KeyTable<VQOrganizationHomeStatisticAnalysisModel>& keyTable();
};

struct VQOrganizationHomeLeaderCellModel {
  std::string avatar;   // "favicon"
  std::string name;     // "real_name"
  std::string postion;  // "duty_name"
  std::string userID;   // "uid"

  static const base::KeyTable<VQOrganizationHomeLeaderCellModel>& keyTable();
};

struct VQOrganizationHomePersonCellModel {
  std::string avatar;     // "favicon"
  std::string name;       // "real_name"
  std::string postion;    // "duty_name"
  std::string userID;     // "uid"
  bool isLeader = false;  // "isleader": its integer value; written back as decimal text

  static const base::KeyTable<VQOrganizationHomePersonCellModel>& keyTable();
};

// A superior or subordinate organisation, or a row the home makes: a group header or the spacer.
struct VQOrganizationHomeUnitCellModel {
  // The name of the spacer row between the two groups.
  static constexpr const char* kSpacerMark = "EmptyCellMark9302jed2iud23jd0239u";

  std::string ca;              // "ca": empty means the user may not open it
  std::string name;            // "name"
  std::string organizationID;  // "id"
  bool isHeader = false;       // not read

  bool isSpacer() const { return name == kSpacerMark; }

  static const base::KeyTable<VQOrganizationHomeUnitCellModel>& keyTable();
};

struct VQOrganizationHomePersonalRankingCellModel {
  std::string name;    // "name"
  std::string branch;  // "branch"
  std::string unit;    // "unit"
  std::string score;   // "credit"
  std::string rank;    // "rank"

  static const base::KeyTable<VQOrganizationHomePersonalRankingCellModel>& keyTable();
};

struct VQOrganizationHomeBranchRankingCellModel {
  std::string unit;          // "dept_name"
  std::string branch;        // "full_name"
  std::string controlRates;  // "b_rate"
  std::string infoNum;       // "act_num"
  std::string rank;          // "rank"

  static const base::KeyTable<VQOrganizationHomeBranchRankingCellModel>& keyTable();
};

/*
 * Maps the JSON keys of the organisation home's replies onto its model fields. Each model builds
 * its key table once, as a function-local static, and hands the same table back on every call.
 * Most entries bind a key straight to a member. Two custom bindings derive a value instead: one
 * reads entries inside the info's "detail" object, and one turns a series into its latest count.
 * The menu helpers read the stored menu fields as integers.
 */
#include "features/organization/VQOrganizationHomeModels.h"

namespace {

// The readers of one entry of the info's "detail" object: an absent or empty entry reads "-", and
// so does every entry of a "detail" that is not an object.
base::Binding<VQOrganizationHomeInfoModel> detailEntry(const char* entry,
                                                        std::string VQOrganizationHomeInfoModel::*member) {
  return base::Binding<VQOrganizationHomeInfoModel>::custom(
      "detail",
      [entry, member](VQOrganizationHomeInfoModel& model, const base::Value& detail) {
        // A "detail" that is not an object, or one that lacks the entry, gives a null pointer
        // here, so the field reads "-".
        const base::Value* value = detail.is_object() ? base::member(detail, entry) : nullptr;
        // A JSON null counts as empty as well. For example, {"start": ""} and {"start": null} both
        // store "-".
        std::string text = value && !value->is_null() ? base::stringValue(*value) : "";
        model.*member = text.empty() ? "-" : text;
      },
      [entry, member](const VQOrganizationHomeInfoModel& model) {
        // Writing back gives a "detail" object that holds this one entry under its own name.
        return base::Value{{entry, model.*member}};
      });
}

// The "today" count of a series: the "num" of its last point, "0" for no points or no list.
base::Binding<VQOrganizationHomeStatisticAnalysisModel> todayCount(
    const char* key, std::string VQOrganizationHomeStatisticAnalysisModel::*member) {
  return base::Binding<VQOrganizationHomeStatisticAnalysisModel>::custom(
      key,
      [member](VQOrganizationHomeStatisticAnalysisModel& model, const base::Value& series) {
        // Set before the check, so a missing list, a non-array or an empty array all leave "0".
        model.*member = "0";
        // Only the last point counts. For example, [{"num":"3"},{"num":"5"}] gives "5".
        if (series.is_array() && !series.empty()) model.*member = base::stringValue(series.back(), "num");
      },
      [member](const VQOrganizationHomeStatisticAnalysisModel& model) {
        // Writing back gives a one-point series, which is enough for the reader above to recover
        // the same count.
        return base::Value::array({base::Value{{"num", model.*member}}});
      });
}

}  // namespace

bool VQOrganizationHomeMenuItemModel::isRankingMenu() const {
  // Wraps the stored field in a Value so it reads as an integer whether it holds text or a number.
  // Only a value that reads as 1 marks a ranking menu.
  return base::intValue(base::Value(haveSecondLevelMenu)) == 1;
}

int64_t VQOrganizationHomeMenuItemModel::typeValue() const { return base::intValue(base::Value(type)); }

const base::KeyTable<VQOrganizationHomeMenuItemModel>& VQOrganizationHomeMenuItemModel::keyTable() {
  using M = VQOrganizationHomeMenuItemModel;
  // The keys differ from the member names. "menu_type" fills type, and "array_type" fills the flag
  // that isRankingMenu reads.
  static const base::KeyTable<M> table{{"name", &M::name},
                                       {"ca", &M::ca},
                                       {"menu_type", &M::type},
                                       {"array_type", &M::haveSecondLevelMenu},
                                       {"array_data", &M::secondLevelMenuArray}};
  return table;
}

const base::KeyTable<VQOrganizationHomeInfoModel>& VQOrganizationHomeInfoModel::keyTable() {
  using M = VQOrganizationHomeInfoModel;
  static const base::KeyTable<M> table{{"branch_name", &M::branchName},
                                       {"dept_name", &M::unitName},
                                       {"dept_id", &M::unitID},
                                       detailEntry("start", &M::startDate),
                                       detailEntry("end", &M::endDate),
                                       detailEntry("contact", &M::contact),
                                       {"icon", &M::icon},
                                       {"menu_arr", &M::menuArray},
                                       {"qrcode_url", &M::qrCodeURL},
                                       detailEntry("address", &M::unitAddress)};
  return table;
}

const base::KeyTable<VQOrganizationHomeStatisticAnalysisChartModel>&
VQOrganizationHomeStatisticAnalysisChartModel::keyTable() {
  using M = VQOrganizationHomeStatisticAnalysisChartModel;
  static const base::KeyTable<M> table{{"week", &M::title}, {"num", &M::num}};
  return table;
}

void VQOrganizationHomeStatisticAnalysisModel::configItemArray() {
  // Uses the three counts as they stand when it is called. The order here is the slot order of the
  // statistics row: members, then committees, then branches.
  itemArray = {{"党组织主页_党员人数", mem_num, "党员人数"},
               {"党组织主页_党委-党总支", dept_num, "党委/党总支数"},
               {"党组织主页_党支部", branch_num, "党支部数"}};
}

const base::KeyTable<VQOrganizationHomeStatisticAnalysisModel>& VQOrganizationHomeStatisticAnalysisModel::keyTable() {
  using M = VQOrganizationHomeStatisticAnalysisModel;
  // "branch_act_data" and "dept_act_data" are each bound twice. One binding gives the last point's
  // count and the other keeps the whole series for the chart.
  static const base::KeyTable<M> table{{"mem_num", &M::mem_num},
                                       {"dept_num", &M::dept_num},
                                       {"branch_num", &M::branch_num},
                                       todayCount("branch_act_data", &M::branchTodayNum),
                                       {"branch_act_all_num", &M::branchTotalNum},
                                       todayCount("dept_act_data", &M::departmentTodayNum),
                                       {"dept_act_all_num", &M::departmentTotalNum},
                                       {"branch_act_data", &M::branchArray},
                                       {"dept_act_data", &M::departmentArray}};
  return table;
}

const base::KeyTable<VQOrganizationHomeLeaderCellModel>& VQOrganizationHomeLeaderCellModel::keyTable() {
  using M = VQOrganizationHomeLeaderCellModel;
  static const base::KeyTable<M> table{
      {"favicon", &M::avatar}, {"real_name", &M::name}, {"duty_name", &M::postion}, {"uid", &M::userID}};
  return table;
}

const base::KeyTable<VQOrganizationHomePersonCellModel>& VQOrganizationHomePersonCellModel::keyTable() {
  using M = VQOrganizationHomePersonCellModel;
  static const base::KeyTable<M> table{
      {"favicon", &M::avatar},
      {"real_name", &M::name},
      {"duty_name", &M::postion},
      {"uid", &M::userID},
      base::Binding<M>::custom(
          "isleader", [](M& model, const base::Value& value) { model.isLeader = base::intValue(value) != 0; },
          [](const M& model) { return base::Value(std::to_string(model.isLeader ? 1 : 0)); })};
  return table;
}

const base::KeyTable<VQOrganizationHomeUnitCellModel>& VQOrganizationHomeUnitCellModel::keyTable() {
  using M = VQOrganizationHomeUnitCellModel;
  static const base::KeyTable<M> table{{"ca", &M::ca}, {"name", &M::name}, {"id", &M::organizationID}};
  return table;
}

const base::KeyTable<VQOrganizationHomePersonalRankingCellModel>& VQOrganizationHomePersonalRankingCellModel::keyTable() {
  using M = VQOrganizationHomePersonalRankingCellModel;
  static const base::KeyTable<M> table{
      {"name", &M::name}, {"branch", &M::branch}, {"unit", &M::unit}, {"credit", &M::score}, {"rank", &M::rank}};
  return table;
}

const base::KeyTable<VQOrganizationHomeBranchRankingCellModel>& VQOrganizationHomeBranchRankingCellModel::keyTable() {
  using M = VQOrganizationHomeBranchRankingCellModel;
  // "dept_name" fills unit and "full_name" fills branch, which is the other way round from the
  // personal ranking's key names.
  static const base::KeyTable<M> table{{"dept_name", &M::unit},
                                       {"full_name", &M::branch},
                                       {"b_rate", &M::controlRates},
                                       {"act_num", &M::infoNum},
                                       {"rank", &M::rank}};
  return table;
}

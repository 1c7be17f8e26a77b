#include "features/organization/VQUnitHomeInfoModel.h"

namespace {

// A flag sent as a number or a numeric text; non-zero is true. Written back as "1" or "0".
base::Binding<VQUnitHomeInfoModel> flag(const char* key, bool VQUnitHomeInfoModel::*member) {
  return base::Binding<VQUnitHomeInfoModel>::custom(
      key, [member](VQUnitHomeInfoModel& model, const base::Value& value) { model.*member = base::intValue(value) != 0; },
      [member](const VQUnitHomeInfoModel& model) { return base::Value(model.*member ? "1" : "0"); });
}

}  // namespace

const base::KeyTable<VQUnitHomeInfoModel>& VQUnitHomeInfoModel::keyTable() {
  using M = VQUnitHomeInfoModel;
  static const base::KeyTable<M> table{{"unit", &M::unit},
                                       {"branch", &M::branch},
                                       flag("is_attn", &M::canSubscribe),
                                       flag("attn_status", &M::isSubscribe),
                                       {"icon", &M::branchIcon}};
  return table;
}

/*
 * Maps the hub tool's JSON keys to its fields. The table is built once, on the first call, and it
 * also drives operator==.
 */
#include "features/management/VQManagerHomeCellModel.h"

namespace {

// Binding for integer fields: it reads the value through base::intValue and writes the field back
// as decimal text.
base::Binding<VQManagerHomeCellModel> integer(const char* key, int64_t VQManagerHomeCellModel::*member) {
  return base::Binding<VQManagerHomeCellModel>::custom(
      key, [member](VQManagerHomeCellModel& model, const base::Value& value) { model.*member = base::intValue(value); },
      [member](const VQManagerHomeCellModel& model) { return base::Value(std::to_string(model.*member)); });
}

}  // namespace

const base::KeyTable<VQManagerHomeCellModel>& VQManagerHomeCellModel::keyTable() {
  using M = VQManagerHomeCellModel;
  static const base::KeyTable<M> table{{"twoicon", &M::icon},
                                       {"name", &M::title},
                                       integer("code", &M::code),
                                       {"ios", &M::downloadURL},
                                       {"ios_schemes", &M::appURL},
                                       {"ca", &M::ca},
                                       {"type", &M::type},
                                       integer("unbrowsed", &M::numberOfUnread)};
  return table;
}

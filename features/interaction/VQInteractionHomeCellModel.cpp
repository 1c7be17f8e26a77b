#include "features/interaction/VQInteractionHomeCellModel.h"

namespace {

using Model = VQInteractionHomeCellModel;
using Binding = base::Binding<Model>;

// Set on the device only: never read from a reply, but compared and written back.
Binding localCount() {
  return Binding::custom(
      "numberOfUnread", [](Model&, const base::Value&) {}, [](const Model& m) -> base::Value { return m.numberOfUnread; },
      [](const Model& a, const Model& b) { return a.numberOfUnread == b.numberOfUnread; });
}

}  // namespace

const base::KeyTable<VQInteractionHomeCellModel>& VQInteractionHomeCellModel::keyTable() {
  static const base::KeyTable<Model> table{
      {"ca", &Model::ca},
      {"code", &Model::code},
      {"id", &Model::moduleID},
      {"twoicon", &Model::icon},
      {"name", &Model::title},
      localCount(),
      {"last_favicon", &Model::userAvatar},
      {"type", &Model::type},
  };
  return table;
}

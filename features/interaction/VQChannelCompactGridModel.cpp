/*
 * Builds the key table that maps the chip model's fields to their JSON keys; the same table drives
 * the model's equality.
 */
#include "features/interaction/VQChannelCompactGridModel.h"

namespace {

using Model = VQChannelCompactGridModel;
using Binding = base::Binding<Model>;

// Colours never come from JSON; they take part in equality and are written back as RGBA texts.
Binding colour(const char* key, std::optional<gfx::Color> Model::*member) {
  // Reading ignores the value. Writing gives an array of red, green, blue and alpha, or null for
  // an unset colour. Equality compares the optional colours.
  return Binding::custom(
      key, [](Model&, const base::Value&) {},
      [member](const Model& model) -> base::Value {
        const auto& c = model.*member;
        if (!c) return nullptr;
        return base::Value::array({c->red(), c->green(), c->blue(), c->alpha()});
      },
      [member](const Model& a, const Model& b) { return a.*member == b.*member; });
}

}  // namespace

const base::KeyTable<VQChannelCompactGridModel>& VQChannelCompactGridModel::keyTable() {
  static const base::KeyTable<Model> table{
      {"id", &Model::gridId},
      {"name", &Model::gridContent},
      {"gridTag", &Model::gridTag},
      {"gridLevel", &Model::gridLevel},
      {"gridType", &Model::gridType},
      {"isShowDeleteBtn", &Model::isShowDeleteBtn},
      {"isSelected", &Model::isSelected},
      colour("backgroundColor", &Model::backgroundColor),
      colour("backgroundSelectedColor", &Model::backgroundSelectedColor),
      colour("textColor", &Model::textColor),
      colour("textSelectedColor", &Model::textSelectedColor),
  };
  // The table is built once on first use and shared by every later call, including each operator==
  // comparison.
  return table;
}

#pragma once
// One chip of a channel or tag list: a friend-circle category, a post's tag, a chip of the two-level
// grid editor. Identity and text come from the server ("id", "name"); level, kind, badge, selection
// and colours are set locally (a key of the property's own name is read too when an object carries
// one). Colour defaults belong to the views that draw the chip.
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"
#include "platform/gfx/Color.h"

struct VQChannelCompactGridModel {
  std::optional<std::string> gridId;       // "id"; absent for a chip made locally ("全部")
  std::optional<std::string> gridContent;  // "name"
  std::optional<std::string> gridTag;      // address of a small picture on the chip
  std::optional<std::string> gridLevel;    // "1" first level, "2" second level
  std::optional<std::string> gridType;     // "1" movable, "2" fixed
  bool isShowDeleteBtn = false;            // honoured only for gridType "1"
  bool isSelected = false;
  std::optional<gfx::Color> backgroundColor;
  std::optional<gfx::Color> backgroundSelectedColor;
  std::optional<gfx::Color> textColor;
  std::optional<gfx::Color> textSelectedColor;

  static const base::KeyTable<VQChannelCompactGridModel>& keyTable();
  bool operator==(const VQChannelCompactGridModel& other) const { return keyTable().equal(*this, other); }
};

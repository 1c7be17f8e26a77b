#pragma once
// A row of the pull-down menu (nib "VQPullDownMenuTableViewCell", also its reuse identifier): one
// centred title, white when its row is the chosen one, grey otherwise.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

class VQPullDownMenuTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQPullDownMenuTableViewCell";

  VQPullDownMenuTableViewCell();
  static void registerNib();

  std::weak_ptr<ui::Label> titleLabel;

  void refreshWithTitle(const std::string& title, bool isSelected);

  static gfx::Color selectedTitleColor() { return gfx::Color::whiteColor(); }
  static gfx::Color titleColor() { return gfx::Color::rgb255(132, 132, 132); }
};

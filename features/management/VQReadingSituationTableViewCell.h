#pragma once
// One reader of the menu-driven reading situation (nib and reuse identifier
// "VQReadingSituationTableViewCell"): the name and the unit over any number of lines and the read
// state on the right ("未读" in red, "已读" in green).
#include <memory>

#include "features/management/VQReadingSituationCellV311Model.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

class VQReadingSituationTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQReadingSituationTableViewCell";
  static constexpr const char* kUnreadText = "未读";
  static constexpr const char* kReadText = "已读";

  VQReadingSituationTableViewCell();
  static void registerNib();
  static std::shared_ptr<VQReadingSituationTableViewCell> getInstance();
  // The reader's name and unit heights at the screen's width less 65, and the row's height.
  static void configData(VQReadingSituationCellV311Model& model);

  std::shared_ptr<ui::Label> nameLabel;
  double nameLabelHeightConstraint = 0;
  std::shared_ptr<ui::Label> unitLable;
  double unitLabelHeightConstraint = 0;
  std::shared_ptr<ui::Label> readStatusLable;

  void awakeFromNib() override;
  void refreshView(const VQReadingSituationCellV311Model& model);
  void layoutSubviews() override;
};

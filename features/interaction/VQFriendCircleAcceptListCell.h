#pragma once
// One row of the accept list: avatar, then name, work unit and party branch, each as tall as its
// text; a line under every row but the last.
#include <memory>
#include <optional>
#include <string>

#include "features/interaction/VQFriendCircleAcceptListCellModel.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui

class VQFriendCircleAcceptListCell : public ui::TableViewCell {
 public:
  static std::string getCellId() { return "VQFriendCircleAcceptListCell"; }
  static std::shared_ptr<VQFriendCircleAcceptListCell> getInstance();
  // Measures the model's texts at the screen's width and stores the heights and the row height.
  static void configCellData(VQFriendCircleAcceptListCellModel& model);

  VQFriendCircleAcceptListCell();

  std::optional<VQFriendCircleAcceptListCellModel> dataModel;
  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> unitLabel;
  std::shared_ptr<ui::Label> branchLabel;
  std::shared_ptr<ui::ImageView> separationLine;

  void initIndex(size_t index) { setTag(static_cast<int>(index)); }
  void refreshView();
  void layoutSubviews() override;
};

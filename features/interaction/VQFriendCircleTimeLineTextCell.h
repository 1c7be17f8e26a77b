#pragma once
// A text-only timeline post: at most three lines of its text on a grey body, and its place below.
#include "features/interaction/VQFriendCircleTimeLineCell.h"

class VQFriendCircleTimeLineTextCell : public VQFriendCircleTimeLineCell {
 public:
  static constexpr const char* kCellId = "VQFriendCircleTimeLineTextCell";
  static constexpr size_t kShownLines = 3;
  static constexpr double kLocationHeight = 30;

  VQFriendCircleTimeLineTextCell();
  static std::string getCellId() { return kCellId; }
  static std::shared_ptr<VQFriendCircleTimeLineTextCell> getInstance();
  static void configCellModel(VQFriendCircleTimeLineTableViewCellModel& model);

  std::shared_ptr<ui::View> viewBg;
  std::shared_ptr<ui::View> bottomView;
  std::shared_ptr<ui::Label> bottomLocationLabel;
  double contentLabelHeightConstraint = 0;
  double solutionViewWidthConstraint = 0;

  void initPeroperty() override;
  void refreshView() override;
  void layoutSubviews() override;
};

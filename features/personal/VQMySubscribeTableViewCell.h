#pragma once
// A row of "我的关注": the followed branch's unit and branch lines; the user's own branch carries a
// badge, and its lines wrap 57 points narrower to leave it room.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

struct VQMySubscribeModel;

class VQMySubscribeTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQMySubscribeTableViewCell";
  static constexpr const char* kMineBadge = "我的支部";
  static constexpr double kBadgeWidth = 57;

  VQMySubscribeTableViewCell();

  // Measures the record: both lines' heights and the row's.
  static void configData(VQMySubscribeModel& record);
  void refreshView(const VQMySubscribeModel& record);
  void layoutSubviews() override;

  std::shared_ptr<ui::Label> unitLabel;
  std::shared_ptr<ui::Label> branchLabel;
  std::shared_ptr<ui::Label> isMineLabel;
  // What the row's constraints hold now.
  double unitLabelHeight = 0;
  double branchLabelHeight = 0;
  double unitLabelRightSpace = 0;
  double isMineLabelWidth = 0;
};

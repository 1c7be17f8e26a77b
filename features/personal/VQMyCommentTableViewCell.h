#pragma once
// A row of "我的评论": the user's comment ("我:" in the theme colour) over the commented item's cover,
// title, date and source. Its sizes are measured once per record by configData.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct VQMyCommentModel;

class VQMyCommentTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQMyCommentTableViewCell";

  VQMyCommentTableViewCell();

  // Measures the record: the comment's height, the date's and the count badge's widths, the row.
  static void configData(VQMyCommentModel& record);
  void refreshView(const VQMyCommentModel& record);
  void layoutSubviews() override;

  std::shared_ptr<ui::Label> myCommentLabel;
  std::shared_ptr<ui::ImageView> coverView;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> dateLabel;
  std::shared_ptr<ui::Label> sourceLabel;
  std::shared_ptr<ui::Label> commentNumLabel;

 private:
  double myCommentLabelHeight_ = 0;
  double dateLabelWidth_ = 0;
  double commentNumLabelWidth_ = 0;
};

#pragma once
// One received comment (nib and reuse identifier "VQFriendCircleMessageTableViewCell"): the
// commenter's avatar and name, at most two lines of the comment, its time, and the post it was made
// on as its picture or, without one, an excerpt of its text.
#include <memory>
#include <optional>

#include "features/interaction/VQFriendCircleMessageRealmModel.h"
#include "features/interaction/VQFriendCircleMessageTableViewCellModel.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class VQRichTextLabel;

class VQFriendCircleMessageTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQFriendCircleMessageTableViewCell";
  // The row's fixed parts around the comment: name row, gap, time row, bottom margin.
  static constexpr double kFixedHeight = 37 + 5 + 17 + 10;
  static constexpr double kPostSize = 60;

  VQFriendCircleMessageTableViewCell();
  static std::string getCellId() { return kNibName; }
  static std::shared_ptr<VQFriendCircleMessageTableViewCell> getInstance();
  static void registerNib();
  // Lays the message out once: the comment's text and height (two lines at most), the post excerpt.
  static void configCellData(VQFriendCircleMessageTableViewCellModel& model);

  std::optional<VQFriendCircleMessageRealmModel> dataModel;
  std::optional<VQFriendCircleMessageTableViewCellModel> dataConfigModel;

  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<VQRichTextLabel> contentLabel;
  std::shared_ptr<ui::ImageView> likeIconImageView;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<VQRichTextLabel> postLabel;
  std::shared_ptr<ui::ImageView> postImageView;

  void initPeroperty();
  void initIndex(size_t index) { setTag(static_cast<int>(index)); }
  void refreshView();
  void layoutSubviews() override;
};

#pragma once
// What both rows of a member's timeline share: the date column ("今天", or the day and the month on
// the first post of a day), the post text and the hidden accepted mark, and the body that opens
// the post.
#include <cstddef>
#include <memory>
#include <optional>

#include "features/interaction/VQFriendCircleTimeLineTableViewCellModel.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class VQRichTextLabel;

class VQFriendCircleTimeLineCellDelegate {
 public:
  virtual ~VQFriendCircleTimeLineCellDelegate() = default;
  virtual void handleVQFriendCircleTimeLineImageCellClick(size_t index) {}
  virtual void handleVQFriendCircleTimeLineTextCellClick(size_t index) {}
};

class VQFriendCircleTimeLineCell : public ui::TableViewCell {
 public:
  static constexpr double kDateColumnWidth = 80;

  explicit VQFriendCircleTimeLineCell(const char* identifier);

  std::optional<VQFriendCircleTimeLineTableViewCellModel> dataModel;
  std::weak_ptr<VQFriendCircleTimeLineCellDelegate> delegate;
  std::shared_ptr<ui::Label> dayLabel;
  std::shared_ptr<ui::Label> monthLabel;
  std::shared_ptr<ui::Label> locationLabel;
  std::shared_ptr<VQRichTextLabel> contentLabel;
  std::shared_ptr<ui::ImageView> acceptImageView;

  // Wires the body's tap, once the row is owned.
  virtual void initPeroperty() {}
  void initIndex(size_t index) { setTag(static_cast<int>(index)); }
  virtual void refreshView();

 protected:
  // The row's tappable body, set up by each kind of row.
  void makeTappable(ui::View& body, void (VQFriendCircleTimeLineCellDelegate::*handler)(size_t));
};

#pragma once
// A comment under a post in its detail: avatar, role badge, the writer's tappable name, the time and
// the text; a reply reads "回复<name>: <text>" with the answered name tappable too. An accepted
// comment is drawn in red. Heights are laid out once per change (configCellData).
#include <memory>
#include <string>

#include "input/VQRichTextLabelDelegate.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TableViewCell.h"
#include "core/ui/VQRoleBadge.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VQRichTextLabel;
struct VQFriendCirclePostDetailCommentModel;
struct VQFriendCircleUserModel;

class VQFriendCirclePostDetailCommentCellDelegate {
 public:
  virtual ~VQFriendCirclePostDetailCommentCellDelegate() = default;
  virtual void handlePostDetailCommentCellAvatarClick(int index) {}
  virtual void handlePostDetailCommentCellLabelNameClick(const VQFriendCircleUserModel& user) {}
  virtual void handlePostDetailCommentCellClick(int index) {}
  // The delete button, shown on one's own comments only.
  virtual void handlePostDetailCommentCellDeleteClick(int index) {}
};

class VQFriendCirclePostDetailCommentCell : public ui::TableViewCell, public VQRichTextLabelDelegate {
 public:
  static constexpr const char* kCellId = "VQFriendCirclePostDetailCommentCell";
  static constexpr const char* kAvatarPlaceholder = "默认头像-互动";
  static const char* getCellId() { return kCellId; }
  static std::shared_ptr<VQFriendCirclePostDetailCommentCell> getInstance();

  VQFriendCirclePostDetailCommentCell();
  static std::string getCommentLabelString(const VQFriendCirclePostDetailCommentModel& comment);
  static ui::RichText getCommentAttributedString(const VQFriendCirclePostDetailCommentModel& comment);
  // Sets the texts, layouts and heights on the comment.
  static void configCellData(VQFriendCirclePostDetailCommentModel& comment);

  void initIndex(int index) { setTag(index); }
  std::shared_ptr<VQFriendCirclePostDetailCommentModel> dataModel;
  std::weak_ptr<VQFriendCirclePostDetailCommentCellDelegate> delegate;
  bool isLikeArrayNil = false;
  void refreshView();

  void avatarClick();
  void bgViewClick();
  void deleteClick();

  const std::shared_ptr<ui::View>& topLine() const { return topLine_; }
  const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<VQRoleBadge::View>& typeImageView() const { return typeImageView_; }
  const std::shared_ptr<VQRichTextLabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<VQRichTextLabel>& contentLabel() const { return contentLabel_; }
  const std::shared_ptr<ui::Label>& dateLabel() const { return dateLabel_; }
  const std::shared_ptr<ui::Button>& deleteButton() const { return deleteButton_; }

  void handleHighlightClickInLabel(VQRichTextLabel& label, gfx::TextRange textRange) override;
  void handleTextExceptHighlightClick() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::View> background_;
  std::shared_ptr<ui::View> topLine_;
  std::shared_ptr<ui::ImageView> avatarImageView_;
  std::shared_ptr<VQRoleBadge::View> typeImageView_;
  std::shared_ptr<VQRichTextLabel> nameLabel_;
  std::shared_ptr<VQRichTextLabel> contentLabel_;
  std::shared_ptr<ui::Label> dateLabel_;
  std::shared_ptr<ui::Button> deleteButton_;
  double contentHeight_ = 0;
  double dateWidth_ = 0;
  double nameWidth_ = 0;
};

#pragma once
// One comment under a post: "name: text" or "name回复name: text", both names links to the member.
// A tap elsewhere on the line asks the feed to answer the comment.
#include <memory>
#include <string>

#include "input/VQRichTextLabelDelegate.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TableViewCell.h"

class VQRichTextLabel;
struct VQFriendCircleCellCommentModel;
struct VQFriendCircleUserModel;

class VQFriendCircleHomePostCommentCellDelegate {
 public:
  virtual ~VQFriendCircleHomePostCommentCellDelegate() = default;
  virtual void handleHomePostCommentCellNameClick(const VQFriendCircleUserModel& user) {}
  virtual void handleHomePostCommentCellClickWithLabelIndex(int labelIndex, int sectionIndex) {}
};

class VQFriendCircleHomePostCommentCell : public ui::TableViewCell, public VQRichTextLabelDelegate {
 public:
  static constexpr const char* kCellId = "VQFriendCircleHomePostCommentCell";
  static const char* getCellId() { return kCellId; }
  static std::shared_ptr<VQFriendCircleHomePostCommentCell> getInstance();

  VQFriendCircleHomePostCommentCell();
  static std::string getCommentLabelString(const VQFriendCircleCellCommentModel& comment);
  static ui::RichText getCommentAttributedString(const VQFriendCircleCellCommentModel& comment);
  // Stores the comment's line, layout and heights; the post's last comment gets 5 points more.
  static void configCellData(VQFriendCircleCellCommentModel& comment, size_t likeArrayCount,
                             size_t commentArrayCount, size_t index);

  void initRowIndex(int labelIndex, int sectionIndex) {
    labelIndex_ = labelIndex;
    sectionIndex_ = sectionIndex;
  }
  std::shared_ptr<const VQFriendCircleCellCommentModel> dataModel;
  std::weak_ptr<VQFriendCircleHomePostCommentCellDelegate> delegate;
  void refreshView();

  const std::shared_ptr<VQRichTextLabel>& commentLabel() const { return commentLabel_; }
  void handleHighlightClickInLabel(VQRichTextLabel& label, gfx::TextRange textRange) override;
  void handleTextExceptHighlightClick() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<VQRichTextLabel> commentLabel_;
  double labelHeight_ = 0;
  int labelIndex_ = 0;
  int sectionIndex_ = 0;
};

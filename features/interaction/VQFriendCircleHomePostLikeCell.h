#pragma once
// The like row under a post: the likers' names as links, ending in "…，等N人已经关注" (a link to all
// likers) when the post's limit holds some back. The line is laid out once per change of the post.
#include <memory>
#include <optional>
#include <string>

#include "input/VQRichTextLabelDelegate.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
}
class VQRichTextLabel;
struct VQFriendCirclePostModel;
struct VQFriendCircleUserModel;

class VQFriendCircleHomePostLikeCellDelegate {
 public:
  virtual ~VQFriendCircleHomePostLikeCellDelegate() = default;
  virtual void handleHomePostLikeCellNameClick(const VQFriendCircleUserModel& user) {}
  virtual void handleHomePostLikeCellCheckMorePeople(const std::string& mid) {}
};

class VQFriendCircleHomePostLikeCell : public ui::TableViewCell, public VQRichTextLabelDelegate {
 public:
  static constexpr const char* kCellId = "VQFriendCircleHomePostLikeCell";
  static const char* getCellId() { return kCellId; }
  static std::shared_ptr<VQFriendCircleHomePostLikeCell> getInstance();

  VQFriendCircleHomePostLikeCell();
  // Drops likers without a name or id from the post, then builds the line with its links.
  static ui::RichText getLikeAttributedString(VQFriendCirclePostModel& post);
  // Stores the line, its layout and the row's heights on the post (height 0: no like row).
  static void configCellData(VQFriendCirclePostModel& post);

  void initIndex(int index) { setTag(index); }
  std::shared_ptr<VQFriendCirclePostModel> dataModel;
  std::weak_ptr<VQFriendCircleHomePostLikeCellDelegate> delegate;
  bool isCommentArrayNil = false;
  void refreshView();

  const std::shared_ptr<VQRichTextLabel>& likeListLabel() const { return likeListLabel_; }
  void handleHighlightClickInLabel(VQRichTextLabel& label, gfx::TextRange textRange) override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<VQRichTextLabel> likeListLabel_;
  std::shared_ptr<ui::ImageView> splitLine_;
  double labelHeight_ = 0;
};

#pragma once
// Row 1 of a post's detail: a heart and the people who liked it as one line of tappable names, cut at the
// server's limit with a tail that opens the full list. Hidden (height 0) when nobody liked the post.
#include <memory>
#include <string>

#include "input/VQRichTextLabelDelegate.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
}

class VQRichTextLabel;
struct VQFriendCirclePostDetailModel;
struct VQFriendCircleUserModel;

class VQFriendCirclePostDetailLikeCellDelegate {
 public:
  virtual ~VQFriendCirclePostDetailLikeCellDelegate() = default;
  virtual void handleHomePostLikeCellNameClick(const VQFriendCircleUserModel& user) {}
  virtual void handleHomePostLikeCellCheckMorePeople(const std::string& mid) {}
};

class VQFriendCirclePostDetailLikeCell : public ui::TableViewCell, public VQRichTextLabelDelegate {
 public:
  static constexpr const char* kCellId = "VQFriendCirclePostDetailLikeCell";
  static const char* getCellId() { return kCellId; }
  static std::shared_ptr<VQFriendCirclePostDetailLikeCell> getInstance();

  VQFriendCirclePostDetailLikeCell();
  static ui::RichText getLikeAttributedString(const VQFriendCirclePostDetailModel& post);
  // Sets the liker text, its layout and heights on the post.
  static void configCellData(VQFriendCirclePostDetailModel& post);

  void initIndex(int index) { setTag(index); }
  std::shared_ptr<VQFriendCirclePostDetailModel> dataModel;
  std::weak_ptr<VQFriendCirclePostDetailLikeCellDelegate> delegate;
  void refreshView();

  const std::shared_ptr<VQRichTextLabel>& likeListLabel() const { return likeListLabel_; }
  // The heart before the names, in the gutter left of them.
  const std::shared_ptr<ui::ImageView>& likeIcon() const { return likeIcon_; }

  void handleHighlightClickInLabel(VQRichTextLabel& label, gfx::TextRange textRange) override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<VQRichTextLabel> likeListLabel_;
  std::shared_ptr<ui::ImageView> likeIcon_;
  double labelHeight_ = 0;
};

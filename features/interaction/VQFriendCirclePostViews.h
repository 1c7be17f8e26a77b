#pragma once
// The views a post shows alike in the feed's card and at the head of its own detail: the avatar, the
// name, the text with its "全文"/"收起" button, the picture area, the place, the time, the view count,
// the more button and the panel it opens with "关注" and "评论". Each screen adds them to its own
// view, lays them out and wires their taps; these make and fill them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "features/interaction/VQFriendCirclePostParts.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui
class VQRichTextLabel;

struct VQFriendCirclePostViews {
  VQFriendCirclePostViews();

  std::shared_ptr<ui::ImageView> avatarImage;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<VQRichTextLabel> contentLabel;
  std::shared_ptr<ui::Button> showMoreContentButton;
  std::shared_ptr<ui::View> imagesView;
  std::shared_ptr<ui::Label> locationLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::Label> browseLabel;
  std::shared_ptr<ui::Button> moreButton;
  // The action panel, closed (hidden) until the more button opens it.
  std::shared_ptr<ui::View> likeAndCommentView;
  std::shared_ptr<ui::Button> likeButton;
  std::shared_ptr<ui::Button> commentButton;

  // Shows the post's laid-out text, and the fold button when the text folds (titled by the post's
  // fold state); the height the text takes.
  template <class Post>
  double showText(const Post& post) {
    showText(post.contentTextLayout, post.contentAttributedString);
    const bool folds = post.contentLineNum >= static_cast<int64_t>(VQFriendCirclePostParts::kFoldRows);
    showFoldButton(folds, post.isShowMoreContentStatus);
    if (!folds) return post.contentLabelRealHeight;
    return post.isShowMoreContentStatus ? post.contentLabelRealHeight : post.contentLabelLimitHeight;
  }

  // Empties the picture area; a kept video keeps its player view, its overlay and its still.
  void clearPictures(bool keepVideo, const ui::View* playerView, const ui::View* overlay);

  // The relative time of `time` (seconds since 1970), the view count unless there is none, and the
  // like button's title.
  void showTimeViewsAndLike(const std::optional<std::string>& time, const std::optional<std::string>& browses,
                            bool isLiked);

 private:
  void showText(const std::shared_ptr<const ui::RichTextLayout>& layout, const std::optional<ui::RichText>& text);
  void showFoldButton(bool folds, bool unfolded);
};

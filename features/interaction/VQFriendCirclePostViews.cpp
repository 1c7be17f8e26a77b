/*
 * Creates and styles the views of one post that both the feed card and the detail header show,
 * then fills the text, the fold button, the pictures and the time line on request. The constructor
 * builds the views, but adding them to a cell and giving them frames is left to the owner. The
 * like and comment buttons live inside likeAndCommentView, which starts hidden with rounded
 * corners until the owner shows it.
 */
#include "features/interaction/VQFriendCirclePostViews.h"

#include <vector>

#include "core/ui/text/NSDateCategory.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "input/VQRichTextLabel.h"
#include "platform/base/Date.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace L = VQFriendCircleLayout;

namespace {

// The 12-point label used for location, time and browse count, differing only in colour.
std::shared_ptr<ui::Label> smallLabel(const gfx::Color& colour) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(gfx::Font::systemFont(12));
  label->setTextColor(colour);
  return label;
}

// White titles, to read on the dark grey like-and-comment panel.
std::shared_ptr<ui::Button> panelButton() {
  auto button = std::make_shared<ui::Button>();
  button->setTitleColor(gfx::Color::whiteColor());
  return button;
}

}  // namespace

// Only the avatar and the location label take touches here. The like button has no title until
// showTimeViewsAndLike sets one.
VQFriendCirclePostViews::VQFriendCirclePostViews() {
  avatarImage = std::make_shared<ui::ImageView>();
  avatarImage->setUserInteractionEnabled(true);
  avatarImage->setClipsToBounds(true);
  avatarImage->layer().cornerRadius = 4;
  nameLabel = std::make_shared<ui::Label>();
  nameLabel->setFont(gfx::Font::boldSystemFont(15));
  nameLabel->setTextColor(L::linkColor());
  contentLabel = std::make_shared<VQRichTextLabel>();
  showMoreContentButton = std::make_shared<ui::Button>();
  showMoreContentButton->setTitleColor(L::linkColor());
  showMoreContentButton->titleLabel().setFont(gfx::Font::systemFont(15));
  imagesView = std::make_shared<ui::View>();
  locationLabel = smallLabel(L::linkColor());
  locationLabel->setUserInteractionEnabled(true);
  timeLabel = smallLabel(gfx::Color::white(0.6, 1));
  browseLabel = smallLabel(gfx::Color::white(0.6, 1));
  moreButton = std::make_shared<ui::Button>();
  moreButton->setImageNamed(L::kMoreIcon);
  likeAndCommentView = std::make_shared<ui::View>();
  likeAndCommentView->setBackgroundColor(gfx::Color::rgb255(76, 81, 84));
  likeAndCommentView->setHidden(true);
  likeAndCommentView->layer().cornerRadius = 5;
  likeAndCommentView->setClipsToBounds(true);
  likeButton = panelButton();
  commentButton = panelButton();
  commentButton->setTitle(std::string("评论"));
  likeAndCommentView->addSubview(likeButton);
  likeAndCommentView->addSubview(commentButton);
}

void VQFriendCirclePostViews::showText(const std::shared_ptr<const ui::RichTextLayout>& layout,
                                       const std::optional<ui::RichText>& text) {
  contentLabel->setRichTextLabelWithTextLayout(layout, text);
}

// A hidden button keeps its old title. While visible it reads 收起 when the text is unfolded and 全文
// when folded.
void VQFriendCirclePostViews::showFoldButton(bool folds, bool unfolded) {
  showMoreContentButton->setHidden(!folds);
  if (folds) showMoreContentButton->setTitle(std::string(unfolded ? "收起" : "全文"));
}

void VQFriendCirclePostViews::clearPictures(bool keepVideo, const ui::View* playerView, const ui::View* overlay) {
  // A copy: removing a picture changes the list being walked.
  const std::vector<std::shared_ptr<ui::View>> shown = imagesView->subviews();
  for (const auto& subview : shown) {
    const ui::View* view = subview.get();
    // With keepVideo, the player, its overlay and the still tagged kVideoCoverTag stay, so a video
    // survives a refresh of the pictures. Without it, everything goes.
    if (keepVideo && (view == playerView || view == overlay || subview->tag() == VQFriendCirclePostParts::kVideoCoverTag)) {
      continue;
    }
    subview->removeFromSuperview();
  }
}

void VQFriendCirclePostViews::showTimeViewsAndLike(const std::optional<std::string>& time,
                                                   const std::optional<std::string>& browses, bool isLiked) {
  // time holds seconds since 1970 as text, and an absent time reads as "0", the epoch itself.
  const double seconds = base::doubleValue(base::Value(time.value_or("0")));
  timeLabel->setText(NSDateCategory::timeIntervalDescription(base::Date::fromTimeIntervalSince1970(seconds)));
  // An absent count or "0" hides the label, and "12" shows 已浏览12次.
  if (!browses || *browses == "0") {
    browseLabel->setHidden(true);
  } else {
    browseLabel->setHidden(false);
    browseLabel->setText("已浏览" + *browses + "次");
  }
  // The like button reads 取消 when the post is liked and 关注 otherwise.
  likeButton->setTitle(std::string(isLiked ? "取消" : "关注"));
}

/*
 * Builds and shows the likers row of a post's detail. configCellData runs ahead of display: it
 * turns the post's likes into one rich line of names through getLikeAttributedString and stores
 * that text, its layout and its heights on the post. refreshView then hands the stored layout to
 * the label without laying the text out again, and layoutSubviews places the label and the heart.
 * Taps on a highlighted name or on the count tail come back through the label delegate and are
 * passed on to the cell's delegate.
 */
#include "features/interaction/VQFriendCirclePostDetailLikeCell.h"

#include <algorithm>
#include <cmath>

#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCirclePostDetailModel.h"
#include "features/interaction/VQFriendCirclePostDetailRows.h"
#include "features/interaction/VQFriendCircleUserModel.h"
#include "input/VQRichTextLabel.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ImageView.h"

namespace L = VQFriendCircleLayout;
namespace Rows = VQFriendCirclePostDetailRows;

namespace {

// Must match the literal 38 in the layout width (screenWidth - 38 - 30) in configCellData and
// layoutSubviews, so all of them change together.
constexpr double kLeft = 38;
// The heart sits in the gutter: it starts 15 from the edge, is 15 wide and so ends at 30, left of
// the names at 38.
constexpr double kIconLeft = 15;
constexpr double kIconSize = 15;

}  // namespace

std::shared_ptr<VQFriendCirclePostDetailLikeCell> VQFriendCirclePostDetailLikeCell::getInstance() {
  return std::make_shared<VQFriendCirclePostDetailLikeCell>();
}

VQFriendCirclePostDetailLikeCell::VQFriendCirclePostDetailLikeCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kCellId) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  likeListLabel_ = std::make_shared<VQRichTextLabel>();
  contentView().addSubview(likeListLabel_);
  likeIcon_ = std::make_shared<ui::ImageView>();
  likeIcon_->setImageNamed("friendCircle_placeholder_like");
  likeIcon_->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView().addSubview(likeIcon_);
}

ui::RichText VQFriendCirclePostDetailLikeCell::getLikeAttributedString(const VQFriendCirclePostDetailModel& post) {
  const auto& likes = post.likeArray;
  // A limit without value names nobody; a negative one is no limit to trust either.
  const int64_t limit = std::max<int64_t>(0, base::intValue(base::Value(post.likeLimitNum.value_or("0"))));
  // With a limit of "2" and 3 likes, 2 names show and the tail is added. With a limit of 0, no
  // names show and the text is the tail alone.
  const size_t shown = std::min(likes.size(), static_cast<size_t>(limit));
  std::string names;
  // Names are joined with a comma and a space, the two characters the offset loop below skips with
  // + 2.
  for (size_t i = 0; i < shown; ++i) names = i == 0 ? likes[i].uname.value_or("") : names + ", " + likes[i].uname.value_or("");
  // The tail carries the total number of likers, not just the hidden ones.
  const bool tail = likes.size() > static_cast<size_t>(limit);
  const std::string text = tail ? names + "，等" + std::to_string(likes.size()) + "人已经关注" : names;
  ui::RichText result =
      VQRichTextLabel::getAttributedTextWithText(text, L::textFont(), L::linkColor(), L::kEmoticonParser, std::nullopt)
          .value_or(ui::RichText());
  // Offsets are taken on the built text, where an emoticon code is one picture.
  size_t start = 0;
  // For names of display lengths 3 and 2, the highlights are {0,3} and {5,2}. Each length is
  // clamped to what is left of the built text, so a range never runs past its end.
  for (size_t i = 0; i < shown; ++i) {
    const std::string name = likes[i].uname.value_or("");
    const size_t length = std::min(Rows::displayLength(name), result.length() - std::min(start, result.length()));
    if (length > 0) {
      VQRichTextLabel::setHighLightWithRange({start, length}, base::Value{{"id", likes[i].uid.value_or("")}, {"name", name}},
                                             result, L::linkColor(), L::boldTextFont());
    }
    start += Rows::displayLength(name) + 2;
  }
  if (tail) {
    // Starting one past the names leaves the tail's first character, its separator, out of the tap
    // range.
    const size_t from = Rows::displayLength(names) + 1;
    // Skipped when nothing of the tail is left to highlight.
    if (from < result.length()) {
      VQRichTextLabel::setHighLightWithRange({from, result.length() - from}, base::Value{{"mid", post.mid.value_or("")}},
                                             result, L::linkColor(), L::boldTextFont());
    }
  }
  return result;
}

void VQFriendCirclePostDetailLikeCell::configCellData(VQFriendCirclePostDetailModel& post) {
  // No likes clears every stored piece, and the zero cell height is what makes refreshView hide
  // the row.
  if (post.likeArray.empty()) {
    post.likeAttributedString.reset();
    post.likeStringLayout.reset();
    post.likeStringHeight = 0;
    post.likeStringCellHeight = 0;
    return;
  }
  ui::RichText line = getLikeAttributedString(post);
  post.likeAttributedString = line;
  post.likeStringLayout = VQRichTextLabel::getTextLayoutWithAttributedText(
      line.empty() ? std::nullopt : std::optional<ui::RichText>(line), L::textFont(), L::screenWidth() - 38 - 30);
  post.likeStringHeight = std::ceil(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(
      post.likeStringLayout, post.likeStringLayout ? post.likeStringLayout->rowCount() : 0));
  // Adds 5 above and 5 below, matching the label's y of 5. A text height of 40.2 rounds up to 41,
  // so the row is 51.
  post.likeStringCellHeight = post.likeStringHeight + 5 + 5;
}

void VQFriendCirclePostDetailLikeCell::refreshView() {
  if (!dataModel || dataModel->likeStringCellHeight == 0) {
    setHidden(true);
    return;
  }
  setHidden(false);
  // Makes the cell the label's delegate, so name taps reach handleHighlightClickInLabel.
  likeListLabel_->setVqDelegate(std::static_pointer_cast<VQFriendCirclePostDetailLikeCell>(shared_from_this()));
  // Uses the layout that configCellData stored, so a post whose likes changed must go through
  // configCellData first or the row shows the old names.
  likeListLabel_->setRichTextLabelWithTextLayout(dataModel->likeStringLayout, dataModel->likeAttributedString);
  labelHeight_ = dataModel->likeStringHeight;
  setNeedsLayout();
}

void VQFriendCirclePostDetailLikeCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  likeListLabel_->setFrame({kLeft, 5, L::screenWidth() - 38 - 30, labelHeight_});
  // Beside the first line of names.
  const double firstLine = std::min(labelHeight_, L::textFont().lineHeight());
  likeIcon_->setFrame({kIconLeft, 5 + (firstLine - kIconSize) / 2, kIconSize, kIconSize});
}

void VQFriendCirclePostDetailLikeCell::handleHighlightClickInLabel(VQRichTextLabel& label, gfx::TextRange textRange) {
  // Logged on every tap, before checking whether a name was resolved.
  services::Analytics::shared().event("Experience_Interaction_PartyMemberView_LikeCellNameClick");
  bool more = false;
  auto user = Rows::tappedName(label, textRange, &more);
  auto target = delegate.lock();
  if (!user || !target) return;
  // When tappedName flags the range as the "more" one, the delegate gets the post's mid to open
  // the full list. Without a model, the id sent is empty.
  if (more) {
    target->handleHomePostLikeCellCheckMorePeople(dataModel ? dataModel->mid.value_or("") : "");
  } else {
    target->handleHomePostLikeCellNameClick(*user);
  }
}

/*
 * Builds and shows the like row under a post. configCellData filters the post's likers, builds the
 * linked line with getLikeAttributedString, lays it out, and stores the line, its layout and the
 * heights on the post. refreshView only applies those stored values and hides the row when the
 * stored height is 0. A tap on a link comes back through handleHighlightClickInLabel: a link
 * carrying "mid" asks the delegate for all likers, and any other link becomes a user built from
 * its id and name. layoutSubviews places the grey box (found again by tag 1), the label and the
 * split line.
 */
#include "features/interaction/VQFriendCircleHomePostLikeCell.h"

#include <algorithm>

#include "core/login/VQUserHelper.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCirclePostModel.h"
#include "features/interaction/VQFriendCircleUserModel.h"
#include "input/VQRichTextLabel.h"
#include "platform/base/Strings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ImageView.h"

namespace L = VQFriendCircleLayout;

namespace {

// Left edge shared by the box and the split line; the label sits 8 further in.
constexpr double kLeft = 65;
// The like box behind the row.
gfx::Color boxColor() { return gfx::Color::rgb255(243, 243, 245); }

// Highlight ranges are counted in UTF-16 units, not bytes, so a name with non-ASCII characters
// still gets exactly its own span.
size_t utf16Length(const std::string& text) { return base::utf16Length(text); }

}  // namespace

std::shared_ptr<VQFriendCircleHomePostLikeCell> VQFriendCircleHomePostLikeCell::getInstance() {
  return std::make_shared<VQFriendCircleHomePostLikeCell>();
}

VQFriendCircleHomePostLikeCell::VQFriendCircleHomePostLikeCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kCellId) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto box = std::make_shared<ui::View>();
  box->setBackgroundColor(boxColor());
  // No member keeps the box, so layoutSubviews finds it again by this tag.
  box->setTag(1);
  contentView().addSubview(box);
  likeListLabel_ = std::make_shared<VQRichTextLabel>();
  contentView().addSubview(likeListLabel_);
  splitLine_ = std::make_shared<ui::ImageView>();
  splitLine_->setBackgroundColor(gfx::Color::rgb255(221, 221, 221));
  contentView().addSubview(splitLine_);
}

ui::RichText VQFriendCircleHomePostLikeCell::getLikeAttributedString(VQFriendCirclePostModel& post) {
  // The limit is parsed from the post's string; a missing value counts as "0", which shows no
  // names and only the ending.
  const int64_t limit = base::intValue(base::Value(post.likeLimitNum.value_or("0")));
  std::vector<VQFriendCircleCellLikeModel> kept;
  for (const auto& like : post.likeArray) {
    // Likers without a name or id are removed from the post itself. Later readers such as the
    // comment layout, which uses likeArray.size(), therefore see the filtered count.
    if (!like.name.empty() && like.userId && !like.userId->empty()) kept.push_back(like);
  }
  post.likeArray = kept;
  // Unsigned on purpose: a negative limit lists everybody and adds no ending.
  const uint64_t ulimit = static_cast<uint64_t>(limit);
  // Example: a limit of 3 with 5 kept likers gives shown = 3, and since 3 < 5 the ending is added:
  // "A, B, C，等5人已经关注". A limit of 0 with 2 likers gives no names and the text "，等2人已经关注".
  const size_t shown = static_cast<size_t>(std::min<uint64_t>(kept.size(), ulimit));
  std::string names;
  // Names are joined with ", ", which is two UTF-16 units; the link loop below relies on that
  // width.
  for (size_t i = 0; i < shown; ++i) names = i == 0 ? kept[i].name : names + ", " + kept[i].name;
  std::string text = names;
  const bool ending = ulimit < kept.size();
  if (ending) text = names + "，等" + std::to_string(kept.size()) + "人已经关注";

  ui::RichText result = VQRichTextLabel::getAttributedTextWithText(text, L::textFont(), L::linkColor(),
                                                                    L::kEmoticonParser, std::nullopt)
                            .value_or(ui::RichText());
  size_t start = 0;
  for (size_t i = 0; i < shown; ++i) {
    const size_t length = utf16Length(kept[i].name);
    base::Value value{{"id", kept[i].userId.value_or("")}, {"name", kept[i].name}};
    VQRichTextLabel::setHighLightWithRange({start, length}, value, result, L::linkColor(), L::boldTextFont());
    // The next name starts after this name and the two units of ", ".
    start += length + 2;
  }
  if (ending) {
    // The + 1 skips the full-width comma, so the "all likers" link covers "等N人已经关注". Example:
    // names "A, B" are 4 units long, so the link starts at 5.
    const size_t from = utf16Length(names) + 1;
    // Skips the link when the built text is shorter than expected, for example when it came back
    // empty.
    if (from < result.length()) {
      VQRichTextLabel::setHighLightWithRange({from, result.length() - from}, base::Value{{"mid", post.mid.value_or("")}},
                                             result, L::linkColor(), L::boldTextFont());
    }
  }
  return result;
}

void VQFriendCircleHomePostLikeCell::configCellData(VQFriendCirclePostModel& post) {
  if (post.likeArray.empty()) {
    post.likeStringCellHeight = 0;
    return;
  }
  ui::RichText line = getLikeAttributedString(post);
  post.likeAttributedString = line;
  post.likeStringLayout = VQRichTextLabel::getTextLayoutWithAttributedText(
      line.empty() ? std::nullopt : std::optional<ui::RichText>(line), L::textFont(), L::screenWidth() - 100 - 30);
  post.likeStringHeight = VQRichTextLabel::getRichTextLabelHeightWithTextLayout(
      post.likeStringLayout, post.likeStringLayout ? post.likeStringLayout->rowCount() : 0);
  // Adds 5 above and 5 below the text; the label is placed at y 5.
  post.likeStringCellHeight = post.likeStringHeight + 5 + 5;
}

void VQFriendCircleHomePostLikeCell::refreshView() {
  // A height of 0 is what configCellData stores for a post without likers.
  if (!dataModel || dataModel->likeStringCellHeight == 0) {
    setHidden(true);
    return;
  }
  setHidden(false);
  // The split line shows only when comment rows follow this row.
  splitLine_->setHidden(isCommentArrayNil);
  // The delegate and text are set on every refresh because the cell is reused across posts.
  // shared_from_this requires the cell to be owned by a shared_ptr, as getInstance creates it.
  likeListLabel_->setVqDelegate(std::static_pointer_cast<VQFriendCircleHomePostLikeCell>(shared_from_this()));
  likeListLabel_->setRichTextLabelWithTextLayout(dataModel->likeStringLayout, dataModel->likeAttributedString);
  labelHeight_ = dataModel->likeStringHeight;
  setNeedsLayout();
}

void VQFriendCircleHomePostLikeCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = L::screenWidth();
  const gfx::Rect bounds = contentView().bounds();
  if (auto box = contentView().viewWithTag(1)) box->setFrame({kLeft, 0, width - kLeft - 15, bounds.height()});
  likeListLabel_->setFrame({kLeft + 8, 5, width - 130, labelHeight_});
  splitLine_->setFrame({kLeft, bounds.height() - 0.5, width - kLeft - 15, 0.5});
}

void VQFriendCircleHomePostLikeCell::handleHighlightClickInLabel(VQRichTextLabel& label, gfx::TextRange textRange) {
  services::Analytics::shared().event("Experience_Interaction_PartyMemberView_LikeCellNameClick");
  const ui::RichText& text = label.attributedText();
  // A tap position past the end of the text is ignored.
  if (textRange.location >= text.length()) return;
  auto highlight = text.highlightAt(textRange.location);
  if (!highlight || !highlight->userInfo.is_object() || highlight->userInfo.empty()) return;
  const base::Value& info = highlight->userInfo;
  // Topic and @ highlights are ignored; only this row's own name and "more" links act.
  if (info.contains(VQRichTextLabel::kTopicKey) || info.contains(VQRichTextLabel::kAtKey)) return;
  const base::Value* value = base::member(info, VQRichTextLabel::kHighLightValueKey);
  if (!value || !value->is_object()) return;
  auto target = delegate.lock();
  if (!target) return;
  // The "more" link sends the mid of the post the row holds now, not a mid stored in the link.
  if (value->contains("mid")) {
    target->handleHomePostLikeCellCheckMorePeople(dataModel ? dataModel->mid.value_or("") : "");
    return;
  }
  VQFriendCircleUserModel user;
  user.userId = base::stringValue(*value, "id");
  user.name = base::stringValue(*value, "name");
  target->handleHomePostLikeCellNameClick(user);
}

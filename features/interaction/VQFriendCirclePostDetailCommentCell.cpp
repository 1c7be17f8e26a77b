/*
 * Shows one comment of a post detail as a table row. configCellData works on the comment model
 * alone and stores its rich texts, layouts and heights there; refreshView copies those onto the
 * labels, measures the name and date widths and decides whether the separator and delete button
 * show; layoutSubviews places views from those widths and the stored height. Taps on the avatar,
 * background, delete button and highlighted names go to the weak delegate, carrying the row's tag
 * as its index.
 */
#include "features/interaction/VQFriendCirclePostDetailCommentCell.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/VQRoleBadge.h"
#include "core/ui/text/NSDateCategory.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCirclePostDetailModel.h"
#include "features/interaction/VQFriendCirclePostDetailRows.h"
#include "features/interaction/VQFriendCircleUserModel.h"
#include "input/VQRichTextLabel.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace L = VQFriendCircleLayout;
namespace Rows = VQFriendCirclePostDetailRows;

namespace {

// 15-point margin, 30-point avatar and a 10-point gap.
constexpr double kTextLeft = 55;
constexpr double kDateFontSize = 12;

}  // namespace

std::shared_ptr<VQFriendCirclePostDetailCommentCell> VQFriendCirclePostDetailCommentCell::getInstance() {
  auto cell = std::make_shared<VQFriendCirclePostDetailCommentCell>();
  // The taps reach the row only while it lives, so they are wired once it is owned.
  using Self = VQFriendCirclePostDetailCommentCell;
  cell->avatarImageView_->setTapAction(cell->bind(&Self::avatarClick));
  cell->background_->setTapAction(cell->bind(&Self::bgViewClick));
  // Button actions receive the control, so the bound delete handler is wrapped in a lambda that
  // drops it.
  cell->deleteButton_->addAction(ui::ControlEventTouchUpInside,
                                 [remove = cell->bind(&Self::deleteClick)](ui::Control&) { remove(); });
  return cell;
}

VQFriendCirclePostDetailCommentCell::VQFriendCirclePostDetailCommentCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kCellId) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // Added first, so it lies beneath every other view; layoutSubviews sizes it to the whole row,
  // and taps no other view claims count as a row tap.
  background_ = std::make_shared<ui::View>();
  background_->setUserInteractionEnabled(true);
  background_->setAccessibilityLabel("comment");
  topLine_ = std::make_shared<ui::View>();
  topLine_->setBackgroundColor(gfx::Color::rgb255(221, 221, 221));
  avatarImageView_ = std::make_shared<ui::ImageView>();
  avatarImageView_->setUserInteractionEnabled(true);
  avatarImageView_->setClipsToBounds(true);
  avatarImageView_->layer().cornerRadius = 3;
  avatarImageView_->setAccessibilityLabel("comment avatar");
  typeImageView_ = VQRoleBadge::makeView(VQRoleBadge::Anchor::Left);
  nameLabel_ = std::make_shared<VQRichTextLabel>();
  contentLabel_ = std::make_shared<VQRichTextLabel>();
  dateLabel_ = std::make_shared<ui::Label>();
  dateLabel_->setFont(gfx::Font::systemFont(kDateFontSize));
  dateLabel_->setTextColor(gfx::Color::white(0.6, 1));
  deleteButton_ = std::make_shared<ui::Button>();
  deleteButton_->setTitle(std::string("删除"));
  deleteButton_->setTitleColor(L::linkColor());
  deleteButton_->titleLabel().setFont(gfx::Font::systemFont(kDateFontSize));
  deleteButton_->setHidden(true);
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{background_, topLine_, avatarImageView_, typeImageView_,
                                                                 nameLabel_, dateLabel_, contentLabel_, deleteButton_}) {
    contentView().addSubview(view);
  }
}

std::string VQFriendCirclePostDetailCommentCell::getCommentLabelString(const VQFriendCirclePostDetailCommentModel& comment) {
  // Example: re_uname "Ann" and content "hi" give "回复Ann: hi"; a missing name or content reads as
  // empty.
  if (comment.isReply()) return "回复" + comment.re_uname.value_or("") + ": " + comment.content.value_or("");
  return comment.content.value_or("");
}

ui::RichText VQFriendCirclePostDetailCommentCell::getCommentAttributedString(
    const VQFriendCirclePostDetailCommentModel& comment) {
  const std::string text = getCommentLabelString(comment);
  // An accepted comment reads in red; the label draws the colour its text carries.
  const std::optional<gfx::Color> color =
      comment.acceptance == std::string("1") ? std::optional(gfx::Color::rgb255(206, 9, 38)) : std::nullopt;
  ui::RichText built =
      VQRichTextLabel::getAttributedTextWithText(text, L::textFont(), L::linkColor(), L::kEmoticonParser, color)
          .value_or(ui::RichText());
  if (!comment.isReply()) return built;
  const std::string name = comment.re_uname.value_or("");
  // The name's range on the built text, where an emoticon code in it is one picture.
  const size_t length = std::min(Rows::displayLength(name), built.length() > 2 ? built.length() - 2 : 0);
  if (length > 0) {
    // The highlight carries the answered user's id and name; a tap on it reaches
    // handleHighlightClickInLabel.
    VQRichTextLabel::setHighLightWithRange({2, length}, base::Value{{"id", comment.re_uid.value_or("")}, {"name", name}},
                                           built, L::linkColor(), L::boldTextFont());
  }
  return built;
}

void VQFriendCirclePostDetailCommentCell::configCellData(VQFriendCirclePostDetailCommentModel& comment) {
  ui::RichText text = getCommentAttributedString(comment);
  comment.commentAttributedString = text;
  // The text column is the screen width less kTextLeft and a 20-point right margin, the width
  // layoutSubviews gives contentLabel; an empty text gets no layout.
  comment.commentLayout = VQRichTextLabel::getTextLayoutWithAttributedText(
      text.empty() ? std::nullopt : std::optional<ui::RichText>(text), L::textFont(), L::screenWidth() - 55 - 20);
  // Every row counts here, unlike the two-row limit of the message list; no layout means zero
  // rows.
  comment.commentStringHeight = VQRichTextLabel::getRichTextLabelHeightWithTextLayout(
      comment.commentLayout, comment.commentLayout ? comment.commentLayout->rowCount() : 0);
  const std::string name = comment.uname.value_or("");
  ui::RichText nameText = VQRichTextLabel::getAttributedTextWithText(name, L::textFont(), L::linkColor(),
                                                                     L::kEmoticonParser, std::nullopt)
                              .value_or(ui::RichText());
  if (nameText.length() > 0) {
    // The whole name is one highlight carrying the writer's id and name.
    VQRichTextLabel::setHighLightWithRange({0, nameText.length()},
                                           base::Value{{"id", comment.uid.value_or("")}, {"name", name}}, nameText,
                                           L::linkColor(), L::boldTextFont());
  }
  comment.nameAttributedString = nameText;
  comment.nameLayout = VQRichTextLabel::getTextLayoutWithAttributedText(
      nameText.empty() ? std::nullopt : std::optional<ui::RichText>(nameText), L::textFont(), L::screenWidth());
  // The text starts at y 35 with 10 points left below it. Example: a 40-point text gives an
  // 85-point row.
  comment.cellHeight = comment.commentStringHeight + 35 + 10;
}

void VQFriendCirclePostDetailCommentCell::refreshView() {
  if (!dataModel) return;
  const auto& comment = *dataModel;
  // The separator shows only on the row tagged 0, and only when isLikeArrayNil is set.
  topLine_->setHidden(!(tag() == 0 && isLikeArrayNil));
  VQWebImage::setImage(avatarImageView_, comment.avatar.value_or(""), kAvatarPlaceholder);
  VQRoleBadge::show(*typeImageView_, comment.type);
  // shared_from_this needs the cell to be owned by a shared_ptr, as getInstance makes it; both
  // labels then report taps to the cell.
  auto me = std::static_pointer_cast<VQFriendCirclePostDetailCommentCell>(shared_from_this());
  nameLabel_->setBackgroundColor(gfx::Color::clearColor());
  nameLabel_->setVqDelegate(me);
  nameLabel_->setRichTextLabelWithTextLayout(comment.nameLayout, comment.nameAttributedString);
  // Measured from the plain name in the bold font and rounded up; layoutSubviews caps it.
  nameWidth_ = std::ceil(gfx::TextMetrics::width(comment.uname.value_or(""), L::boldTextFont()));
  const double seconds = base::doubleValue(base::Value(comment.time.value_or("0")));
  const std::string date = NSDateCategory::minuteDescription(base::Date::fromTimeIntervalSince1970(seconds));
  dateLabel_->setText(date);
  const std::string userID = VQUserHelper::sharedInstance().currentUserID();
  // Hidden when signed out and when the comment's uid is missing or differs: an empty optional
  // never equals the id.
  deleteButton_->setHidden(userID.empty() || comment.uid != userID);
  // An empty date takes no width, leaving that space to the name.
  dateWidth_ = date.empty() ? 0 : std::ceil(gfx::TextMetrics::width(date, gfx::Font::systemFont(kDateFontSize)));
  contentHeight_ = comment.commentStringHeight;
  contentLabel_->setRichTextLabelWithTextLayout(comment.commentLayout, comment.commentAttributedString);
  contentLabel_->setVqDelegate(me);
  contentLabel_->setBackgroundColor(gfx::Color::clearColor());
  setNeedsLayout();
}

void VQFriendCirclePostDetailCommentCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = L::screenWidth();
  const gfx::Rect bounds = contentView().bounds();
  background_->setFrame(bounds);
  topLine_->setFrame({15, 0, width - 30, 0.5});
  avatarImageView_->setFrame({15, 10, 30, 30});
  // Keeps the name, the 3-point gap and the 14-point badge left of the date. Example: a 375-point
  // screen and a 60-point date allow 375 − 55 − 20 − 60 − 25 = 215 points, so the badge sits at
  // 273 and the date at 295. max(0) stops a negative width when the date is very wide.
  const double nameWidth = std::min(nameWidth_, width - kTextLeft - 20 - dateWidth_ - 25);
  nameLabel_->setFrame({kTextLeft, 10, std::max(0.0, nameWidth), 20});
  typeImageView_->setFrame({kTextLeft + std::max(0.0, nameWidth) + 3, 13, 14, 14});
  dateLabel_->setFrame({width - 20 - dateWidth_, 10, dateWidth_, 20});
  contentLabel_->setFrame({kTextLeft, 35, width - kTextLeft - 20, contentHeight_});
  deleteButton_->setFrame({width - 20 - dateWidth_ - 40, 10, 36, 20});
}

void VQFriendCirclePostDetailCommentCell::handleHighlightClickInLabel(VQRichTextLabel& label, gfx::TextRange textRange) {
  // Both the name and the comment label report here; a range that names no user is ignored.
  auto user = Rows::tappedName(label, textRange);
  if (!user) return;
  if (auto target = delegate.lock()) target->handlePostDetailCommentCellLabelNameClick(*user);
}

// A tap on plain comment text counts as a tap on the row.
void VQFriendCirclePostDetailCommentCell::handleTextExceptHighlightClick() { bgViewClick(); }

void VQFriendCirclePostDetailCommentCell::avatarClick() {
  // Each report passes tag(), the index set by initIndex; nothing happens once the delegate is
  // gone.
  if (auto target = delegate.lock()) target->handlePostDetailCommentCellAvatarClick(tag());
}

void VQFriendCirclePostDetailCommentCell::deleteClick() {
  if (auto target = delegate.lock()) target->handlePostDetailCommentCellDeleteClick(tag());
}

void VQFriendCirclePostDetailCommentCell::bgViewClick() {
  if (auto target = delegate.lock()) target->handlePostDetailCommentCellClick(tag());
}

/*
 * Builds and shows the text line for one comment. configCellData turns a comment into rich text,
 * lays it out, and stores the layout and heights back on the comment model. refreshView later
 * gives that stored layout to the label, so configCellData must run on a model before a cell shows
 * it. A tap on a name link reaches the delegate as a user model; a tap elsewhere on the line
 * reports the indexes set by initRowIndex.
 */
#include "features/interaction/VQFriendCircleHomePostCommentCell.h"

#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCirclePostModel.h"
#include "features/interaction/VQFriendCircleUserModel.h"
#include "input/VQRichTextLabel.h"
#include "platform/base/Strings.h"
#include "platform/services/Analytics.h"

namespace L = VQFriendCircleLayout;

namespace {

// This is the x of the grey box behind the comment; the label starts 8 points further in.
constexpr double kLeft = 65;

// A missing or empty replyId gives the "name: text" form; any other value gives the reply form.
bool isPlainComment(const VQFriendCircleCellCommentModel& comment) {
  return !comment.replyId || comment.replyId->empty();
}

}  // namespace

std::shared_ptr<VQFriendCircleHomePostCommentCell> VQFriendCircleHomePostCommentCell::getInstance() {
  return std::make_shared<VQFriendCircleHomePostCommentCell>();
}

VQFriendCircleHomePostCommentCell::VQFriendCircleHomePostCommentCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kCellId) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto box = std::make_shared<ui::View>();
  box->setBackgroundColor(gfx::Color::rgb255(243, 243, 245));
  box->setTag(1);
  contentView().addSubview(box);
  commentLabel_ = std::make_shared<VQRichTextLabel>();
  contentView().addSubview(commentLabel_);
}

std::string VQFriendCircleHomePostCommentCell::getCommentLabelString(const VQFriendCircleCellCommentModel& comment) {
  const std::string name = comment.commentUserName.value_or("");
  const std::string content = comment.content.value_or("");
  if (isPlainComment(comment)) return name + ": " + content;
  // For example, a reply from A to B reads "A回复B: text". Missing names or content become empty
  // strings.
  return name + "回复" + comment.commentToUserName.value_or("") + ": " + content;
}

ui::RichText VQFriendCircleHomePostCommentCell::getCommentAttributedString(
    const VQFriendCircleCellCommentModel& comment) {
  ui::RichText text = VQRichTextLabel::getAttributedTextWithText(getCommentLabelString(comment), L::textFont(),
                                                                  L::linkColor(), L::kEmoticonParser, std::nullopt)
                          .value_or(ui::RichText());
  const std::string name = comment.commentUserName.value_or("");
  // Highlight ranges count UTF-16 units, so the name is measured that way, not in bytes.
  const size_t nameLength = base::utf16Length(name);
  VQRichTextLabel::setHighLightWithRange({0, nameLength},
                                         base::Value{{"id", comment.userId.value_or("")}, {"name", name}}, text,
                                         L::linkColor(), L::boldTextFont());
  if (!isPlainComment(comment)) {
    const std::string to = comment.commentToUserName.value_or("");
    // The reply target starts after the name plus the two UTF-16 units of 回复. With a two-unit
    // name, the target range begins at 4.
    VQRichTextLabel::setHighLightWithRange({nameLength + 2, base::utf16Length(to)},
                                           base::Value{{"id", comment.replyId.value_or("")}, {"name", to}}, text,
                                           L::linkColor(), L::boldTextFont());
  }
  return text;
}

void VQFriendCircleHomePostCommentCell::configCellData(VQFriendCircleCellCommentModel& comment, size_t,
                                                       size_t commentArrayCount, size_t index) {
  ui::RichText text = getCommentAttributedString(comment);
  comment.commentAttributedString = text;
  // The wrap width is screen width minus 105, the same width layoutSubviews gives the label. An
  // empty text is laid out as no text.
  comment.commentStringLayout = VQRichTextLabel::getTextLayoutWithAttributedText(
      text.empty() ? std::nullopt : std::optional<ui::RichText>(text), L::textFont(), L::screenWidth() - 75 - 30);
  comment.commentStringHeight = L::ceil32(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(
      comment.commentStringLayout, comment.commentStringLayout ? comment.commentStringLayout->rowCount() : 0));
  // The post's last comment gets 10 points of bottom padding and the others get 5, so a 17-point
  // line is stored as 27 or 22. With a count of 0 no comment counts as last, which avoids the
  // unsigned wrap of 0 - 1.
  const bool last = commentArrayCount > 0 && index == commentArrayCount - 1;
  comment.commentStringCellHeight = comment.commentStringHeight + (last ? 10 : 5);
}

void VQFriendCircleHomePostCommentCell::refreshView() {
  if (!dataModel) return;
  // The label reports taps back to this cell through its delegate.
  commentLabel_->setVqDelegate(std::static_pointer_cast<VQFriendCircleHomePostCommentCell>(shared_from_this()));
  commentLabel_->setRichTextLabelWithTextLayout(dataModel->commentStringLayout, dataModel->commentAttributedString);
  labelHeight_ = dataModel->commentStringHeight;
  setNeedsLayout();
}

void VQFriendCircleHomePostCommentCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = L::screenWidth();
  // The grey box fills the row's height, from x 65 to 15 points short of the right edge.
  if (auto box = contentView().viewWithTag(1)) box->setFrame({kLeft, 0, width - kLeft - 15, contentView().bounds().height()});
  commentLabel_->setFrame({kLeft + 8, 0, width - 105, labelHeight_});
}

void VQFriendCircleHomePostCommentCell::handleHighlightClickInLabel(VQRichTextLabel& label, gfx::TextRange textRange) {
  const ui::RichText& text = label.attributedText();
  // A tap position past the end of the text is ignored.
  if (textRange.location >= text.length()) return;
  auto highlight = text.highlightAt(textRange.location);
  if (!highlight || !highlight->userInfo.is_object()) return;
  const base::Value& info = highlight->userInfo;
  // Topic and @ highlights are ignored here. Only a highlight whose value object holds id and name
  // goes on.
  if (info.contains(VQRichTextLabel::kTopicKey) || info.contains(VQRichTextLabel::kAtKey)) return;
  const base::Value* value = base::member(info, VQRichTextLabel::kHighLightValueKey);
  if (!value || !value->is_object()) return;
  VQFriendCircleUserModel user;
  user.userId = base::stringValue(*value, "id");
  user.name = base::stringValue(*value, "name");
  // The delegate is weak; if it is gone, the tap does nothing.
  if (auto target = delegate.lock()) target->handleHomePostCommentCellNameClick(user);
}

void VQFriendCircleHomePostCommentCell::handleTextExceptHighlightClick() {
  services::Analytics::shared().event("Experience_Interaction_PartyMemberView_CommentCellClick");
  if (auto target = delegate.lock()) target->handleHomePostCommentCellClickWithLabelIndex(labelIndex_, sectionIndex_);
}

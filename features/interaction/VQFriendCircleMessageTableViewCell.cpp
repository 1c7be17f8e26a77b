/*
 * Draws one received friend-circle comment as a table row. configCellData runs first, on the
 * message model alone, and stores the comment and post-excerpt layouts and the row height on it.
 * refreshView then takes texts and the picture from the stored record (dataModel) and layouts from
 * the computed model (dataConfigModel); either one, when missing, reads as an empty default.
 * layoutSubviews places the views using the stored comment height.
 */
#include "features/interaction/VQFriendCircleMessageTableViewCell.h"

#include <vector>

#include "core/ui/VQCommon.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/text/NSDateCategory.h"
#include "core/ui/theme/VQColor.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "input/VQRichTextLabel.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/RichTextLayout.h"

namespace L = VQFriendCircleLayout;

namespace {

// X of every text column: the avatar spans 15 to 55, so this leaves a 12-point gap.
constexpr double kTextLeft = 67;
// The comment is cut to this many rows, both in its measured height and in the row height derived
// from it.
constexpr size_t kCommentLines = 2;

bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

VQFriendCircleMessageTableViewCell::VQFriendCircleMessageTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kNibName) {
  avatarImageView = std::make_shared<ui::ImageView>();
  avatarImageView->setFrame({15, 15, 40, 40});
  nameLabel = std::make_shared<ui::Label>();
  contentLabel = std::make_shared<VQRichTextLabel>();
  likeIconImageView = std::make_shared<ui::ImageView>();
  timeLabel = std::make_shared<ui::Label>();
  postLabel = std::make_shared<VQRichTextLabel>();
  postImageView = std::make_shared<ui::ImageView>();
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{avatarImageView, nameLabel, contentLabel,
                                                                 likeIconImageView, timeLabel, postLabel, postImageView}) {
    contentView().addSubview(view);
  }
  nameLabel->setFont(L::boldTextFont());
  nameLabel->setTextColor(VQColor::nameColor());
  timeLabel->setFont(gfx::Font::systemFont(12));
  timeLabel->setTextColor(VQColor::color999());
  postImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  postImageView->setClipsToBounds(true);
  postImageView->setBackgroundColor(L::placeholderColor());
}

// Only this path rounds the avatar's corners (initPeroperty); the nib factory registered below
// also builds cells through it.
std::shared_ptr<VQFriendCircleMessageTableViewCell> VQFriendCircleMessageTableViewCell::getInstance() {
  auto cell = std::make_shared<VQFriendCircleMessageTableViewCell>();
  cell->initPeroperty();
  return cell;
}

void VQFriendCircleMessageTableViewCell::registerNib() {
  ui::Nib::registerNib(kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{getInstance()}; });
}

void VQFriendCircleMessageTableViewCell::initPeroperty() {
  avatarImageView->layer().cornerRadius = 5;
  avatarImageView->setClipsToBounds(true);
}

void VQFriendCircleMessageTableViewCell::configCellData(VQFriendCircleMessageTableViewCellModel& model) {
  // Without comment text the row reserves one 20-point line and builds neither the comment nor the
  // excerpt layout: 20 + 69 = 89 points in all.
  if (!hasText(model.cmt_content)) {
    model.contentLabelHeight = 20;
  } else {
    // The screen width less 167 is the same width layoutSubviews gives the comment label.
    const double width = L::screenWidth();
    model.contentAttributedString = VQRichTextLabel::getAttributedTextWithText(
        model.cmt_content, L::textFont(), L::linkColor(), L::kEmoticonParser, std::nullopt);
    model.contentTextLayout =
        VQRichTextLabel::getTextLayoutWithAttributedText(model.contentAttributedString, L::textFont(), width - 167);
    // A failed layout counts as zero rows; otherwise only the first two rows are measured, so a
    // longer comment is clipped rather than growing the row.
    const size_t rows = model.contentTextLayout ? model.contentTextLayout->rowCount() : 0;
    model.contentLabelHeight = L::ceil32(
        VQRichTextLabel::getRichTextLabelHeightWithTextLayout(model.contentTextLayout, std::min(rows, kCommentLines)));
    // The excerpt is the post's text in 13-point type, drawn in the border colour and wrapped to
    // the 60-point square it shares with the picture.
    model.postAttributedString = VQRichTextLabel::getAttributedTextWithText(
        model.content, gfx::Font::systemFont(13), L::linkColor(), L::kEmoticonParser, VQColor::borderColor());
    model.postTextLayout = VQRichTextLabel::getTextLayoutWithAttributedText(model.postAttributedString,
                                                                           gfx::Font::systemFont(13), kPostSize);
  }
  // Example: a 36-point comment gives 36 + 69 = 105; layoutSubviews puts the time at 37 + 36 + 5 =
  // 78, ending at 95 above the 10-point bottom margin.
  model.cellHeight = model.contentLabelHeight + kFixedHeight;
}

void VQFriendCircleMessageTableViewCell::refreshView() {
  const auto record = dataModel.value_or(VQFriendCircleMessageRealmModel{});
  const auto layout = dataConfigModel.value_or(VQFriendCircleMessageTableViewCellModel{});
  VQWebImage::setImage(avatarImageView, record.favicon.value_or(""), L::kAvatarPlaceholder);
  nameLabel->setText(record.uname.value_or(""));
  contentLabel->setHidden(false);
  contentLabel->setUserInteractionEnabled(false);
  contentLabel->setRichTextLabelWithTextLayout(layout.contentTextLayout, layout.contentAttributedString);
  const std::string time = record.cmt_time.value_or("");
  // cmt_time is read as whole seconds since 1970 and shown by minute; an empty time leaves the
  // label blank.
  timeLabel->setText(time.empty() ? "" : NSDateCategory::minuteDescription(base::Date::fromTimeIntervalSince1970(
                                             static_cast<double>(base::intValue(base::Value(time))))));
  // Exactly one of picture and excerpt shows: the picture when img has text, the excerpt
  // otherwise, and only then is the excerpt layout applied.
  const bool picture = hasText(record.img);
  postImageView->setHidden(!picture);
  postLabel->setHidden(picture);
  VQWebImage::setImage(postImageView, record.img.value_or(""));
  if (!picture) {
    postLabel->setUserInteractionEnabled(false);
    postLabel->setRichTextLabelWithTextLayout(layout.postTextLayout, layout.postAttributedString);
  }
  setNeedsLayout();
}

void VQFriendCircleMessageTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  // Falls back to the 20-point single line when no computed model is set, matching
  // configCellData's empty case.
  const double contentHeight = dataConfigModel ? dataConfigModel->contentLabelHeight : 20;
  nameLabel->setFrame({kTextLeft, 10, width - 167, 22});
  contentLabel->setFrame({kTextLeft, 37, width - 167, contentHeight});
  timeLabel->setFrame({kTextLeft, 37 + contentHeight + 5, width - 167, 17});
  // Picture and excerpt share one 60-point square 15 points from the right edge; refreshView hides
  // one of them.
  postImageView->setFrame({width - 15 - kPostSize, 10, kPostSize, kPostSize});
  postLabel->setFrame({width - 15 - kPostSize, 10, kPostSize, kPostSize});
  postLabel->setClipsToBounds(true);
}

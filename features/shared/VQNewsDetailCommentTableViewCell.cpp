/*
 * Lays out one comment row in two stages. configCellData, a static step, measures everything from
 * the model and the screen width and stores the results on the model: name and date heights, the
 * like button's width, the prepared rich texts and their layouts, full and folded heights, and the
 * row height. refreshView then only copies that cache into the outlets and height fields, and
 * layOutOutlets stacks the outlets from top to bottom with them. Taps on like and fold go to the
 * delegate; the fold tap flips the model's fold flag first.
 */
#include "features/shared/VQNewsDetailCommentTableViewCell.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/ui/VQAnimationHelper.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/VQRoleBadge.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "input/VQRichTextLabel.h"
#include "platform/base/Strings.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

// Text sizes are rounded up in single precision, as the row heights have always been.
double ceilSingle(double value) { return std::ceil(static_cast<float>(value)); }

// Height of a fixed sample text wrapped at the width, used where one line stands for any value.
double sampleHeight(const char* sample, const gfx::Font& font, double width) {
  gfx::TextLayoutOptions options;
  options.maxWidth = width;
  return gfx::TextMetrics::boundingSize(sample, font, options).height;
}

constexpr double kAvatarSize = 40;
constexpr double kAvatarLeft = 12;
constexpr double kTextLeft = 62;
constexpr double kTextRightInset = 30;
constexpr double kQuoteInnerInset = 10;
constexpr double kTopInset = 18;
constexpr double kNameDateGap = 8;
constexpr double kDateTextGap = 12;
constexpr double kFoldButtonHeight = 30;
constexpr double kQuoteBoxPadding = 20;
constexpr double kBottomInset = 18 + 1;

}  // namespace

VQNewsDetailCommentTableViewCell::VQNewsDetailCommentTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kNibName) {
  buildOutlets();
}

void VQNewsDetailCommentTableViewCell::registerNib() {
  ui::Nib::registerNib(kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{std::make_shared<VQNewsDetailCommentTableViewCell>()};
  });
}

// Registers the nib factory on first use and returns the first cell it yields, or null.
std::shared_ptr<VQNewsDetailCommentTableViewCell> VQNewsDetailCommentTableViewCell::getInstance() {
  if (!ui::Nib::exists(kNibName)) registerNib();
  return ui::Nib::first<VQNewsDetailCommentTableViewCell>(kNibName);
}

void VQNewsDetailCommentTableViewCell::buildOutlets() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto& content = contentView();
  avatarImageView = std::make_shared<ui::ImageView>(gfx::Rect{kAvatarLeft, kTopInset, kAvatarSize, kAvatarSize});
  // The role badge sits on the avatar's lower right corner: 12 + 26 and 18 + 26 put the 14-point
  // badge's far edges at 52 and 58, the avatar's own.
  typeImageView = VQRoleBadge::makeView(VQRoleBadge::Anchor::Right, gfx::Rect{kAvatarLeft + 26, kTopInset + 26, 14, 14});
  nameLabel = std::make_shared<ui::Label>();
  dateLabel = std::make_shared<ui::Label>();
  likeNumButton = std::make_shared<ui::Button>();
  contentLabel = std::make_shared<VQRichTextLabel>();
  showMoreButton = std::make_shared<ui::Button>();
  toCommentBGView = std::make_shared<ui::View>();
  toCommentBGView->setBackgroundColor(VQColor::backgroundColor());
  toCommentLabel = std::make_shared<VQRichTextLabel>();
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{avatarImageView, typeImageView, nameLabel, dateLabel,
                                                                  likeNumButton, contentLabel, showMoreButton,
                                                                  toCommentBGView}) {
    content.addSubview(view);
  }
  // The quote label lies inside the box, so its frame is relative to the box.
  toCommentBGView->addSubview(toCommentLabel);
  showMoreButton->setImageNamed("information_icon_展开");
  showMoreButton->setTitleColor(VQColor::nameColor());
  showMoreButton->titleLabel().setFont(VQFont::subinfoFont());

  // The buttons live inside the row, so their actions never outlive it.
  likeNumButton->addAction(ui::ControlEventTouchUpInside, [this](ui::Control&) { likeButtonClick(); });
  showMoreButton->addAction(ui::ControlEventTouchUpInside, [this](ui::Control&) { showMoreButtonClick(); });
}

void VQNewsDetailCommentTableViewCell::awakeFromNib() {
  TableViewCell::awakeFromNib();
  // Half the 40-point side makes the avatar a circle.
  avatarImageView->layer().cornerRadius = kAvatarSize / 2;
  avatarImageView->setClipsToBounds(true);
  nameLabel->setFont(VQFont::describeBoldFont());
  nameLabel->setNumberOfLines(1);
  nameLabel->setTextColor(VQColor::nameColor());
  nameLabel->setLineBreakMode(ui::LineBreakMode::CharWrap);
  dateLabel->setFont(VQFont::subinfoFont());
  dateLabel->setNumberOfLines(1);
  dateLabel->setTextColor(VQColor::color999());
  likeNumButton->titleLabel().setFont(VQFont::subinfoFont());
  likeNumButton->setTitleColor(VQColor::color999());
  // The rich labels draw prepared texts, which carry their font (describeFont) and colour (666).
  // A folded text (and a cut quote) shows its first rows only, from the top, and nothing outside
  // its height: the fold button and the next row lie right below.
  for (const auto& label : {contentLabel, toCommentLabel}) {
    label->setNumberOfLines(0);
    label->setUserInteractionEnabled(false);
    label->setTextVerticalAlignment(ui::RichTextVerticalAlignment::Top);
    label->setClipsToBounds(true);
  }
  toCommentLabel->setBackgroundColor(gfx::Color::clearColor());
}

void VQNewsDetailCommentTableViewCell::configCellData(const std::shared_ptr<VQNewsDetailCommentCellModel>& model) {
  if (!model) return;
  const double width = ui::Screen::main().bounds().width();

  // The name is one line, so a sample stands for every name; likewise for the time.
  model->nameLabelHeight = ceilSingle(sampleHeight("名字", VQFont::describeBoldFont(), width));
  const std::string likes = model->likeCount.value_or("");
  // An empty count measures 0, though refreshView shows "0" for it.
  const double likesWidth = likes.empty() ? 0 : gfx::TextMetrics::width(likes, VQFont::subinfoFont());
  // Text width plus 34 and 15 points around it: a 12.3-point count gives 61.3, rounded to 62.
  model->likeButtonWidth = ceilSingle(likesWidth + 34 + 15);
  model->dateLabelHeight = ceilSingle(sampleHeight("2016-05-05 21:00", VQFont::subinfoFont(), width));

  const gfx::Font font = VQFont::describeFont();
  const gfx::Color linkColor = VQColor::getColor("576B95", 1);
  model->contentAttributedString =
      VQRichTextLabel::getAttributedTextWithText(model->content, font, linkColor, 1, VQColor::color666());
  model->contentTextLayout =
      VQRichTextLabel::getTextLayoutWithAttributedText(model->contentAttributedString, font, width - kTextLeft - kTextRightInset);
  // A missing layout counts as no rows.
  const size_t rows = model->contentTextLayout ? model->contentTextLayout->rowCount() : 0;
  model->contentLabelRealHeight =
      ceilSingle(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(model->contentTextLayout, rows));
  model->contentLabelLimitHeight =
      ceilSingle(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(model->contentTextLayout, kFoldedRows));
  double textHeight = model->contentLabelRealHeight;
  double foldButtonHeight = 0;
  // From kFoldRowLimit rows on, the row gets the 30-point fold button, and while folded only
  // kFoldedRows rows count toward its height.
  if (rows >= static_cast<size_t>(kFoldRowLimit)) {
    foldButtonHeight = kFoldButtonHeight;
    if (!model->isShowMoreContentStatus) textHeight = model->contentLabelLimitHeight;
  }

  double quoteBox = 0;
  double quoteGap = 0;
  if (model->hasQuote()) {
    const std::string& quotedName = *model->replayDic->replayUserName;
    // The quote reads name, a full-width colon, then the quoted text.
    const std::string quote = quotedName + "：" + model->replayDic->replayCommentContent.value_or("");
    auto attributed = VQRichTextLabel::getAttributedTextWithText(quote, font, linkColor, 1, VQColor::color666());
    if (attributed) {
      // The highlight covers the name only; its length is counted in UTF-16 units, the unit the
      // rich text's ranges use.
      VQRichTextLabel::setHighLightWithRange({0, base::utf16Length(quotedName)}, std::nullopt, *attributed,
                                             VQColor::nameColor(), font);
    }
    model->toCommentAttributedString = attributed;
    model->toCommentTextLayout = VQRichTextLabel::getTextLayoutWithAttributedText(
        attributed, font, width - kTextLeft - kTextRightInset - kQuoteBoxPadding);
    const size_t quoteRows = model->toCommentTextLayout ? model->toCommentTextLayout->rowCount() : 0;
    model->toCommentContentRealHeight =
        ceilSingle(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(model->toCommentTextLayout, quoteRows));
    model->toCommentContentLimitHeight =
        ceilSingle(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(model->toCommentTextLayout, kFoldedRows));
    // The quote has no fold button: below kQuoteFoldRows rows it shows whole, from then on it is
    // cut to kFoldedRows rows, with 20 points of padding around it.
    quoteBox = kQuoteBoxPadding + (quoteRows < static_cast<size_t>(kQuoteFoldRows) ? model->toCommentContentRealHeight
                                                                                   : model->toCommentContentLimitHeight);
    // The gap above the box counts only when there is a quote.
    quoteGap = toCommentAndShowMoreBtnSpaceHeightConstraint;
  }

  // Top inset, name, gap, date, gap, text, fold button, quote gap and box, bottom inset: 18 + 17 +
  // 8 + 14 + 12 + 40 + 19 give 128 for a row with no fold button and no quote.
  model->cellHeight = ceilSingle(kTopInset + model->nameLabelHeight + kNameDateGap + model->dateLabelHeight +
                                 kDateTextGap + textHeight + foldButtonHeight + quoteGap + quoteBox + kBottomInset);
}

void VQNewsDetailCommentTableViewCell::refreshView() {
  // Reads only the cached layout, so configCellData must have run for the current model and screen
  // width.
  if (!dataModel) return;
  const auto& model = *dataModel;
  VQWebImage::setImage(avatarImageView, model.avatar.value_or(""), "评论-赞-默认头像");

  VQRoleBadge::show(*typeImageView, model.type);

  nameLabelHeightConstraint = model.nameLabelHeight;
  nameLabel->setText(model.name.value_or(""));
  dateLabelHeightConstraint = model.dateLabelHeight;
  dateLabel->setText(model.time.value_or(""));

  likeNumButtonWidthConstraint = model.likeButtonWidth;
  const bool liked = model.isLiked.value_or("") == "1";
  likeNumButton->setImageNamed(liked ? "information_icon_赞-点击" : "information_icon_赞-未点击");
  likeNumButton->setTitleColor(liked ? VQColor::themeColor() : VQColor::color999());
  const std::string likes = model.likeCount.value_or("");
  // A missing or empty count shows as 0.
  likeNumButton->setTitle(likes.empty() ? "0" : likes);

  contentLabel->setRichTextLabelWithTextLayout(model.contentTextLayout, model.contentAttributedString);
  const size_t rows = model.contentTextLayout ? model.contentTextLayout->rowCount() : 0;
  // The same threshold as configCellData, so the label's height matches the one counted into
  // cellHeight.
  if (rows < static_cast<size_t>(kFoldRowLimit)) {
    showMoreButton->setHidden(true);
    showMoreButtonHeightConstraint = 0;
    contentHeightConstraint = model.contentLabelRealHeight;
    contentLabel->setNumberOfLines(0);
  } else {
    showMoreButton->setHidden(false);
    showMoreButtonHeightConstraint = kFoldButtonHeight;
    const bool unfolded = model.isShowMoreContentStatus;
    contentHeightConstraint = unfolded ? model.contentLabelRealHeight : model.contentLabelLimitHeight;
    // Folded, the label also draws no more than kFoldedRows rows; its clipping hides anything
    // below its height.
    contentLabel->setNumberOfLines(unfolded ? 0 : kFoldedRows);
    showMoreButton->setTitle(std::string(unfolded ? "收起" : "展开"));
    // The fold arrow turns half a circle while unfolded.
    showMoreButton->imageView().setTransform(unfolded ? gfx::AffineTransform::makeRotation(std::numbers::pi)
                                                      : gfx::AffineTransform::identity());
  }

  if (dataModel->hasQuote()) {
    toCommentLabel->setRichTextLabelWithTextLayout(model.toCommentTextLayout, model.toCommentAttributedString);
    toCommentBGView->setHidden(false);
    const size_t quoteRows = model.toCommentTextLayout ? model.toCommentTextLayout->rowCount() : 0;
    // Mirrors the quote rule of configCellData: whole below kQuoteFoldRows rows, cut to
    // kFoldedRows from then on.
    toCommentLabel->setNumberOfLines(quoteRows < static_cast<size_t>(kQuoteFoldRows) ? 0 : kFoldedRows);
    toCommentBGViewHeightConstraint =
        (quoteRows < static_cast<size_t>(kQuoteFoldRows) ? model.toCommentContentRealHeight
                                                         : model.toCommentContentLimitHeight) +
        kQuoteBoxPadding;
  } else {
    toCommentBGView->setHidden(true);
    toCommentBGViewHeightConstraint = kQuoteBoxPadding;
  }
  // The frames follow from the fields just set, so layout runs last.
  layOutOutlets();
}

void VQNewsDetailCommentTableViewCell::layOutOutlets() {
  const double width = ui::Screen::main().bounds().width();
  const double textWidth = width - kTextLeft - kTextRightInset;
  // The row takes the height cached on its model, or keeps its current height without one.
  setFrame({0, 0, width, dataModel ? dataModel->cellHeight : frame().height()});
  contentView().setFrame(bounds());
  double y = kTopInset;
  // The name shares its line with the like button and gives up that button's width; the button
  // ends 15 points from the screen's right edge.
  nameLabel->setFrame({kTextLeft, y, textWidth - likeNumButtonWidthConstraint, nameLabelHeightConstraint});
  likeNumButton->setFrame({width - 15 - likeNumButtonWidthConstraint, y, likeNumButtonWidthConstraint, 20});
  // y runs down the row: each outlet starts where the one above ends, plus its gap.
  y += nameLabelHeightConstraint + kNameDateGap;
  dateLabel->setFrame({kTextLeft, y, textWidth, dateLabelHeightConstraint});
  y += dateLabelHeightConstraint + kDateTextGap;
  contentLabel->setFrame({kTextLeft, y, textWidth, contentHeightConstraint});
  y += contentHeightConstraint;
  showMoreButton->setFrame({kTextLeft, y, 60, showMoreButtonHeightConstraint});
  y += showMoreButtonHeightConstraint + toCommentAndShowMoreBtnSpaceHeightConstraint;
  toCommentBGView->setFrame({kTextLeft, y, textWidth, toCommentBGViewHeightConstraint});
  // The quote label sits 10 points in on every side of its box, so its height is the box's minus
  // the 20-point padding, the text height refreshView chose.
  toCommentLabel->setFrame({kQuoteInnerInset, kQuoteInnerInset, textWidth - 2 * kQuoteInnerInset,
                            toCommentBGViewHeightConstraint - kQuoteBoxPadding});
}

void VQNewsDetailCommentTableViewCell::startLikeAnimation() {
  auto imageView = std::static_pointer_cast<ui::View>(likeNumButton->imageView().shared_from_this());
  // Animates only the button's image, not its title.
  VQAnimationHelper::addScaleAnimationToView(imageView, 1.8, 0.7, 0.6, 1);
}

void VQNewsDetailCommentTableViewCell::likeButtonClick() {
  // The cell itself changes nothing here: the delegate is told which cell was tapped.
  if (auto target = delegate.lock()) target->handleLikeClick(*this);
}

void VQNewsDetailCommentTableViewCell::showMoreButtonClick() {
  // The flag flips before the delegate hears of it, yet cellHeight still holds the old fold state
  // until configCellData runs again.
  if (dataModel) dataModel->isShowMoreContentStatus = !dataModel->isShowMoreContentStatus;
  // The delegate gets the cell's tag, not the cell.
  if (auto target = delegate.lock()) target->handleShowMoreContentButtonClick(tag());
}

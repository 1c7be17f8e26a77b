/*
 * Draws one experience row and works out its heights ahead of time. configCellData measures the
 * name, the date, the rich-text content (full and folded to kFoldedRows) and the quoted reply. It
 * stores those heights, the text layout and the total cellHeight on the model. refreshView then
 * places the views from these stored values in the same top-to-bottom order the total assumes. The
 * fold button flips the cell's own copy of the model's flag and reports the cell's tag to the
 * delegate, which updates the list's model.
 */
#include "features/study/VQStudyCheckExperienceListCell.h"

#include <cmath>
#include <numbers>

#include "core/ui/VQWebImage.h"
#include "core/ui/VQRoleBadge.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "input/VQRichTextLabel.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

// The space between the content (or fold button) and the quote box.
constexpr double kQuoteGap = 10;
constexpr double kFoldButtonHeight = 30;
constexpr const char* kFoldArrow = "information_icon_展开";

double screenWidth() { return ui::Screen::main().bounds().width(); }
// The content's width starts at x 62, as in refreshView, and leaves 30 on the right. A 375-wide
// screen gives 283.
double contentWidth() { return screenWidth() - 62 - 30; }

double heightOf(const std::string& text, const gfx::Font& font, double width) {
  // Empty text takes no height. Other text is wrapped at the given width and rounded up to whole
  // points.
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = width;
  return std::ceil(gfx::TextMetrics::boundingSize(text, font, options).height);
}

// The content's link colour (its text is plain: nothing in it is a link) and the fold button's.
gfx::Color linkColor() { return gfx::Color::rgb255(0x57, 0x6B, 0x95); }

}  // namespace

void VQStudyCheckExperienceListCell::configCellData(VQStudyCheckExperienceListModel& model) {
  // The name and the date each take one line, as high as a sample of them in their fonts.
  model.nameLabelHeight = heightOf("名字", VQFont::describeBoldFont(), screenWidth());
  model.dateLabelHeight = heightOf("2016-05-05 21:00", VQFont::subinfoFont(), screenWidth());
  const gfx::Font font = VQFont::describeFont();
  const auto text = VQRichTextLabel::getAttributedTextWithText(model.content, font, linkColor(), 1, VQColor::color666());
  const auto layout = VQRichTextLabel::getTextLayoutWithAttributedText(text, font, contentWidth());
  // Without a layout the content counts as 0 rows, so it never folds.
  const size_t rows = layout ? layout->rowCount() : 0;
  model.contentAttributedString = text;
  model.contentTextLayout = layout;
  model.contentRowCount = static_cast<long>(rows);
  model.contentLabelRealHeight = VQRichTextLabel::getRichTextLabelHeightWithTextLayout(layout, rows);
  // The folded height is what the first kFoldedRows rows take.
  model.contentLabelLimitHeight = VQRichTextLabel::getRichTextLabelHeightWithTextLayout(layout, kFoldedRows);
  double shown = model.contentLabelRealHeight;
  double foldButton = 0;
  // From kFoldFromRows rows on, the button is added, and unless the text is expanded only the
  // folded height shows. For example, 8 rows collapsed give the 3-row height plus 30; 5 rows give
  // their full height and no button.
  if (rows >= kFoldFromRows) {
    foldButton = kFoldButtonHeight;
    if (!model.isShowMoreContentStatus) shown = model.contentLabelLimitHeight;
  }
  double gap = 0;
  model.toCommentContentHeight = 0;
  if (model.replayDic.hasQuote()) {
    gap = kQuoteGap;
    // The quote's text height plus 20 for the box around it.
    model.toCommentContentHeight =
        heightOf(model.replayDic.replayCommentContent.value_or(""), font, screenWidth() - 92 - 20) + 20;
  }
  // Follows refreshView's order: 18 above the name, 8 before the date, 12 before the content, then
  // fold and quote, then 18 + 1 below. For example, name 20, date 15 and content 60 give 152.
  model.cellHeight =
      std::ceil(model.nameLabelHeight + 18 + 8 + model.dateLabelHeight + 12 + shown + foldButton + gap + model.toCommentContentHeight + 18 + 1);
}

VQStudyCheckExperienceListCell::VQStudyCheckExperienceListCell() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  avatarView = std::make_shared<ui::ImageView>();
  // A 40-point avatar with radius 20 is drawn as a circle.
  avatarView->layer().cornerRadius = 20;
  avatarView->setClipsToBounds(true);
  badgeView = VQRoleBadge::makeView(VQRoleBadge::Anchor::Left);
  nameLabel = std::make_shared<ui::Label>();
  nameLabel->setFont(VQFont::describeBoldFont());
  nameLabel->setTextColor(VQColor::nameColor());
  dateLabel = std::make_shared<ui::Label>();
  dateLabel->setFont(VQFont::subinfoFont());
  dateLabel->setTextColor(VQColor::color999());
  contentLabel = std::make_shared<VQRichTextLabel>(gfx::Rect{});
  // The content label takes no touches.
  contentLabel->setUserInteractionEnabled(false);
  showMoreButton = ui::Button::make();
  showMoreButton->titleLabel().setFont(VQFont::describeFont());
  showMoreButton->setTitleColor(linkColor());
  showMoreButton->setImageNamed(kFoldArrow);
  quoteLabel = std::make_shared<ui::Label>();
  quoteLabel->setFont(VQFont::describeFont());
  quoteLabel->setTextColor(VQColor::color666());
  quoteLabel->setNumberOfLines(0);
  quoteLabel->setBackgroundColor(VQColor::backgroundColor());
  for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
           avatarView, badgeView, nameLabel, dateLabel, contentLabel, showMoreButton, quoteLabel}) {
    contentView().addSubview(part);
  }
}

void VQStudyCheckExperienceListCell::refreshView() {
  // The cell can name itself weakly only once it is owned, which it is by the first drawing.
  if (!foldActionAdded_) {
    // refreshView runs on every reuse, and the flag keeps the tap action to one.
    foldActionAdded_ = true;
    showMoreButton->addAction(ui::ControlEventTouchUpInside, guarded<VQStudyCheckExperienceListCell>(
        [](VQStudyCheckExperienceListCell& self, ui::Control&) { self.showMoreButtonClick(); }));
  }
  const double width = screenWidth();
  avatarView->setFrame({15, 18, 40, 40});
  VQWebImage::setImage(avatarView, dataModel.avatar.value_or(""), "评论-赞-默认头像");

  nameLabel->setText(dataModel.name.value_or(""));
  // The name is capped so the badge 5 points after it stays in the row. On a 375-wide screen the
  // cap is 243.
  const double nameWidth = std::min(gfx::TextMetrics::width(dataModel.name.value_or(""), VQFont::describeBoldFont()),
                                    width - 62 - 30 - 40);
  const double nameHeight = dataModel.nameLabelHeight;
  const double dateHeight = dataModel.dateLabelHeight;
  nameLabel->setFrame({62, 18, nameWidth, nameHeight});
  VQRoleBadge::show(*badgeView, dataModel.type);
  badgeView->setFrame({62 + nameWidth + 5, 20, 15, 15});
  dateLabel->setText(dataModel.time.value_or(""));
  dateLabel->setFrame({62, 18 + nameHeight + 8, width - 92, dateHeight});

  double y = 18 + nameHeight + 8 + dateHeight + 12;
  // The same fold rule as configCellData, applied to the stored row count.
  const bool folds = static_cast<size_t>(dataModel.contentRowCount) >= kFoldFromRows;
  const double shown = folds && !dataModel.isShowMoreContentStatus ? dataModel.contentLabelLimitHeight
                                                                   : dataModel.contentLabelRealHeight;
  // Laid out once per model (configCellData): drawing measures nothing.
  contentLabel->setRichTextLabelWithTextLayout(dataModel.contentTextLayout, dataModel.contentAttributedString);
  contentLabel->setFrame({62, y, contentWidth(), shown});
  // Clipping hides the rows below the folded height.
  contentLabel->setClipsToBounds(true);
  y += shown;

  showMoreButton->setHidden(!folds);
  showMoreButton->setTitle(dataModel.isShowMoreContentStatus ? "收起" : "展开");
  // The arrow points down while folded and up once the whole text shows.
  showMoreButton->imageView().setTransform(dataModel.isShowMoreContentStatus
                                               ? gfx::AffineTransform::makeRotation(std::numbers::pi)
                                               : gfx::AffineTransform::identity());
  // With no fold button, the button takes no height and the quote follows the content directly.
  showMoreButton->setFrame({62, y, 60, folds ? kFoldButtonHeight : 0});
  if (folds) y += kFoldButtonHeight;

  const bool quoted = dataModel.replayDic.hasQuote();
  quoteLabel->setHidden(!quoted);
  if (quoted) {
    // The name and its colon in the name colour, the quoted text in grey.
    const gfx::Font font = VQFont::describeFont();
    gfx::TextAttributes name;
    name.font = font;
    name.foregroundColor = VQColor::nameColor();
    gfx::TextAttributes rest;
    rest.font = font;
    rest.foregroundColor = VQColor::color666();
    gfx::AttributedString quote(dataModel.replayDic.replayUserName.value_or("") + ":", name);
    quote.append(dataModel.replayDic.replayCommentContent.value_or(""), rest);
    quoteLabel->setAttributedText(quote);
    // The quote sits kQuoteGap below the content or fold button, with the height configCellData
    // stored.
    quoteLabel->setFrame({62, y + kQuoteGap, width - 92, dataModel.toCommentContentHeight});
  }
}

void VQStudyCheckExperienceListCell::showMoreButtonClick() {
  services::Analytics::shared().event("Experience_Study_CheckExperience_CellShowMoreContentButtonClick");
  // Only the cell's copy changes here. The delegate updates the list's model.
  dataModel.isShowMoreContentStatus = !dataModel.isShowMoreContentStatus;
  // The tag is the row set in cellForRowAtIndexPath.
  if (auto d = delegate.lock()) d->handleShowMoreContentButtonClick(tag());
}

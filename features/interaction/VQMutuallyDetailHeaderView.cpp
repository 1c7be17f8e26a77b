/*
 * Builds the header of a mutual-help question and keeps two passes in step. The static
 * configHeaderData measures every label from the model and stores their heights and the total
 * headerHeight in it. refreshView later copies those heights into the view's height fields, sets
 * the texts and calls layOutOutlets, which stacks the frames with the same gaps. Instances come
 * from the nib registry through getInstance, which also applies fonts, colours and tap handlers.
 * Taps on the fold button go to the weak delegate, while avatar and name taps only log analytics
 * events.
 */
#include "features/interaction/VQMutuallyDetailHeaderView.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/ui/VQWebImage.h"
#include "core/ui/VQRoleBadge.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "input/VQRichTextLabel.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Every width comes from the main screen, not from the view's own bounds, so measuring and layout
// agree before the header has a frame.
double screenWidth() { return ui::Screen::main().bounds().width(); }

double textHeight(const std::string& text, const gfx::Font& font, double width) {
  // Empty text measures as zero height instead of one empty line, so a missing title adds no
  // height.
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = width;
  return gfx::TextMetrics::boundingSize(text, font, options).height;
}

// The vertical stack is: top inset, name, gap, date, gap, title, optional text gap, content, fold
// button, bottom inset. configHeaderData and layOutOutlets both walk it in this order.
constexpr double kAvatarSize = 40;
constexpr double kLeft = 15;
constexpr double kNameLeft = 65;
constexpr double kTopInset = 18;
constexpr double kNameDateGap = 8;
constexpr double kDateTitleGap = 12;
constexpr double kTextGap = 10;
constexpr double kBottomInset = 10;
constexpr double kFoldButtonHeight = 30;

}  // namespace

VQMutuallyDetailHeaderView::VQMutuallyDetailHeaderView() {
  avatarImageView = std::make_shared<ui::ImageView>(gfx::Rect{kLeft, kTopInset, kAvatarSize, kAvatarSize});
  // The 14-point badge sits at the avatar's bottom-right corner: 15 + 26 + 14 = 55 and 18 + 26 +
  // 14 = 58 are the avatar's right and bottom edges.
  typeImageView = VQRoleBadge::makeView(VQRoleBadge::Anchor::Right, gfx::Rect{kLeft + 26, kTopInset + 26, 14, 14});
  nameLabel = std::make_shared<ui::Label>();
  dateLabel = std::make_shared<ui::Label>();
  solutionStatusLabel = std::make_shared<ui::Label>();
  titleLabel = std::make_shared<ui::Label>();
  contentLabel = std::make_shared<VQRichTextLabel>(gfx::Rect{});
  showMoreButton = std::make_shared<ui::Button>();
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{avatarImageView, typeImageView, nameLabel, dateLabel,
                                                                solutionStatusLabel, titleLabel, contentLabel,
                                                                showMoreButton}) {
    addSubview(view);
  }
}

void VQMutuallyDetailHeaderView::registerNib() {
  // The registered factory makes an unstyled header; the styling in initPeroperty runs only when
  // the header comes through getInstance.
  ui::Nib::registerNib(kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{std::make_shared<VQMutuallyDetailHeaderView>()};
  });
}

std::shared_ptr<VQMutuallyDetailHeaderView> VQMutuallyDetailHeaderView::getInstance() {
  // Registration is lazy and happens only when the name is not yet registered; a null result is
  // passed back unstyled.
  if (!ui::Nib::exists(kNibName)) registerNib();
  auto header = ui::Nib::first<VQMutuallyDetailHeaderView>(kNibName);
  if (header) header->initPeroperty();
  return header;
}

void VQMutuallyDetailHeaderView::initPeroperty() {
  showMoreButton->setImageNamed("information_icon_展开");
  showMoreButton->setTitleColor(VQColor::nameColor());
  showMoreButton->titleLabel().setFont(VQFont::subinfoFont());
  showMoreButton->addAction(ui::ControlEventTouchUpInside, guarded<VQMutuallyDetailHeaderView>(
      [](VQMutuallyDetailHeaderView& header, ui::Control&) { header.showMoreButtonClick(); }));
  avatarImageView->setUserInteractionEnabled(true);
  avatarImageView->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(guarded<VQMutuallyDetailHeaderView>(
      [](VQMutuallyDetailHeaderView& header, ui::GestureRecognizer&) { header.avatarClick(); })));
  nameLabel->setUserInteractionEnabled(true);
  nameLabel->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(guarded<VQMutuallyDetailHeaderView>(
      [](VQMutuallyDetailHeaderView& header, ui::GestureRecognizer&) { header.nameClick(); })));
  setBackgroundColor(gfx::Color::whiteColor());
  // A radius of 20 on the 40-point avatar, with clipping, makes it round.
  avatarImageView->layer().cornerRadius = 20;
  avatarImageView->setClipsToBounds(true);
  nameLabel->setFont(VQFont::describeBoldFont());
  nameLabel->setNumberOfLines(1);
  nameLabel->setTextColor(VQColor::nameColor());
  nameLabel->setLineBreakMode(ui::LineBreakMode::CharWrap);
  dateLabel->setFont(VQFont::subinfoFont());
  dateLabel->setNumberOfLines(1);
  dateLabel->setTextColor(VQColor::color999());
  solutionStatusLabel->setFont(VQFont::subinfoFont());
  solutionStatusLabel->setTextColor(VQColor::themeColor());
  solutionStatusLabel->setTextAlignment(gfx::TextAlignment::Right);
  titleLabel->setFont(gfx::Font::systemFont(20));
  titleLabel->setNumberOfLines(0);
  titleLabel->setTextColor(VQColor::color333());
  contentLabel->setUserInteractionEnabled(false);
  contentLabel->setNumberOfLines(0);
}

// Static so the controller can size the header before any view exists. It writes the heights, the
// content layout and headerHeight back into the model, and must run again after the fold state or
// the content changes.
void VQMutuallyDetailHeaderView::configHeaderData(VQMutuallyDetailHeaderViewModel& model) {
  const double width = screenWidth();
  // Name and date take one line each, so they are measured from fixed sample strings in their
  // fonts rather than from the model's texts.
  const double nameHeight = std::ceil(textHeight("名字", VQFont::describeBoldFont(), width));
  const double dateHeight = std::ceil(textHeight("2016-05-05 21:00", VQFont::subinfoFont(), width));
  // The title wraps within width - 30, the same width layOutOutlets gives titleLabel.
  const double titleHeight = std::ceil(textHeight(model.title, gfx::Font::systemFont(20), width - 30));

  const gfx::Font font = VQFont::describeFont();
  model.contentAttributedString =
      VQRichTextLabel::getAttributedTextWithText(model.content, font, VQColor::getColor("576B95", 1), 1, VQColor::color666());
  // Content wraps within width - 2 * kLeft, matching contentLabel's frame. The layout is kept in
  // the model so refreshView can hand it to the label unchanged.
  model.contentTextLayout = VQRichTextLabel::getTextLayoutWithAttributedText(model.contentAttributedString, font,
                                                                             width - kLeft - kLeft);
  // A missing layout counts as zero rows, so the content stays unfolded and gets no button.
  const size_t rows = model.contentTextLayout ? model.contentTextLayout->rowCount() : 0;
  model.contentLabelRealHeight = std::ceil(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(model.contentTextLayout, rows));
  model.contentLabelLimitHeight =
      std::ceil(VQRichTextLabel::getRichTextLabelHeightWithTextLayout(model.contentTextLayout, kFoldedRows));
  double button = 0, shown = model.contentLabelRealHeight;
  // From six rows on, the fold button's 30 points are added and the content shows either in full
  // or cut to three rows; at five rows or fewer the full height is used. For example, 8 rows while
  // folded count contentLabelLimitHeight plus 30.
  if (rows >= kFoldRowLimit) {
    button = kFoldButtonHeight;
    shown = model.isShowMoreContentStatus ? model.contentLabelRealHeight : model.contentLabelLimitHeight;
  }
  // The gap above the content is dropped for empty text, matching the same test in layOutOutlets.
  const double gap = model.content.empty() ? 0 : kTextGap;
  model.nameLabelHeight = nameHeight;
  model.dateLabelHeight = dateHeight;
  model.titleLabelHeight = titleHeight;
  // The total is rounded up once more so the header frame is a whole number of points.
  model.headerHeight = std::ceil(kTopInset + nameHeight + kNameDateGap + dateHeight + kDateTitleGap + titleHeight + gap +
                                 shown + button + kBottomInset);
}

void VQMutuallyDetailHeaderView::refreshView() {
  // Without a model the view keeps its previous contents. The heights come only from the model, so
  // configHeaderData must have run on it first.
  if (!dataModel) return;
  const auto& model = *dataModel;
  VQWebImage::setImage(avatarImageView, model.favicon, "评论-赞-默认头像");
  VQRoleBadge::show(*typeImageView, model.is_special);
  nameLabelHeightConstraint = model.nameLabelHeight;
  nameLabel->setText(model.name);
  dateLabelHeightConstraint = model.dateLabelHeight;
  dateLabel->setText(model.time);
  // The state label is shown only for tags "0" or "1"; any other value hides it and leaves its
  // text empty.
  solutionStatusLabel->setHidden(model.tags != "0" && model.tags != "1");
  solutionStatusLabel->setText(model.tags == "1" ? "已解决" : model.tags == "0" ? "解决中" : "");
  titleLabelHeightConstraint = model.titleLabelHeight;
  titleLabel->setText(model.title);
  contentLabel->setRichTextLabelWithTextLayout(model.contentTextLayout, model.contentAttributedString);
  const size_t rows = model.contentTextLayout ? model.contentTextLayout->rowCount() : 0;
  if (rows < kFoldRowLimit) {
    showMoreButton->setHidden(true);
    showMoreButtonHeightConstraint = 0;
    contentHeightConstraint = model.contentLabelRealHeight;
    contentLabel->setNumberOfLines(0);
  } else {
    const bool unfolded = model.isShowMoreContentStatus;
    showMoreButton->setHidden(false);
    showMoreButtonHeightConstraint = kFoldButtonHeight;
    showMoreButton->setTitle(std::string(unfolded ? "收起" : "展开"));
    // Rotating the fold icon by pi turns it upside down while the content is unfolded.
    showMoreButton->imageView().setTransform(unfolded ? gfx::AffineTransform::makeRotation(std::numbers::pi)
                                                      : gfx::AffineTransform::identity());
    contentHeightConstraint = unfolded ? model.contentLabelRealHeight : model.contentLabelLimitHeight;
    contentLabel->setNumberOfLines(unfolded ? 0 : static_cast<int>(kFoldedRows));
  }
  layOutOutlets();
}

void VQMutuallyDetailHeaderView::layOutOutlets() {
  const double width = screenWidth();
  double y = kTopInset;
  // On a 375-point screen the name spans 65 to 295 and the state label 300 to 360, so the two
  // never overlap.
  nameLabel->setFrame({kNameLeft, y, width - kNameLeft - 80, nameLabelHeightConstraint});
  solutionStatusLabel->setFrame({width - kLeft - 60, y, 60, nameLabelHeightConstraint});
  // The running y repeats configHeaderData's sum, so a gap changed here needs the same change
  // there or the frames overrun headerHeight.
  y += nameLabelHeightConstraint + kNameDateGap;
  dateLabel->setFrame({kNameLeft, y, width - kNameLeft - kLeft, dateLabelHeightConstraint});
  y += dateLabelHeightConstraint + kDateTitleGap;
  titleLabel->setFrame({kLeft, y, width - 30, titleLabelHeightConstraint});
  y += titleLabelHeightConstraint + (dataModel && !dataModel->content.empty() ? kTextGap : 0);
  contentLabel->setFrame({kLeft, y, width - 2 * kLeft, contentHeightConstraint});
  y += contentHeightConstraint;
  showMoreButton->setFrame({kLeft, y, 60, showMoreButtonHeightConstraint});
}

void VQMutuallyDetailHeaderView::showMoreButtonClick() {
  // If the delegate is gone the tap does nothing; the controller, as delegate, flips the fold
  // state and rebuilds the header.
  if (auto target = delegate.lock()) target->handleHeaderShowMoreContentButtonClick();
}

void VQMutuallyDetailHeaderView::avatarClick() {
  services::Analytics::shared().event("Experience_Interaction_MutuallyView_HeaderAvatarClick");
}

void VQMutuallyDetailHeaderView::nameClick() {
  services::Analytics::shared().event("Experience_Interaction_MutuallyView_HeaderNameClick");
}

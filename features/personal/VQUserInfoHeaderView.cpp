/*
 * Shows a user's avatar, name, unit and branch over the theme colour, with a points bar, a level
 * badge and a score ratio below them. configData measures the three texts and stores their heights
 * and the total header height in the model. refreshView copies that model into model_, and
 * layoutSubviews stacks the labels from those stored heights. So a model must go through
 * configData before refreshView, or the layout uses whatever heights the model already holds. The
 * points part starts transparent and fades in only when refreshView receives points.
 */
#include "features/personal/VQUserInfoHeaderView.h"

#include <cmath>

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

constexpr char kAvatarPlaceholderImage[] = "个人中心-默认头像";

// Screen width less 30 matches the 15-point inset on each side that layoutSubviews gives the
// labels.
double textWidth() { return ui::Screen::main().bounds().width() - 30; }

double roundedHeight(const std::string& text, const gfx::Font& font) {
  // An absent unit or branch takes no height, but the fixed gaps around it stay.
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = textWidth();
  // Rounding up to whole points keeps the last line from being clipped, e.g. a measured 33.4
  // becomes 34.
  return std::ceil(static_cast<float>(gfx::TextMetrics::boundingSize(text, font, options).height));
}

std::shared_ptr<ui::Label> makeTextLabel(const gfx::Font& font) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(font);
  label->setTextColor(gfx::Color::whiteColor());
  label->setTextAlignment(gfx::TextAlignment::Center);
  // Zero lines lets the label wrap onto as many lines as configData measured for it.
  label->setNumberOfLines(0);
  return label;
}

}  // namespace

std::shared_ptr<VQUserInfoHeaderView> VQUserInfoHeaderView::getInstance() {
  auto header = std::make_shared<VQUserInfoHeaderView>();
  // Builds the subviews once, on an instance that a shared pointer already owns.
  header->initPeroperty();
  return header;
}

void VQUserInfoHeaderView::configData(VQUserInfoHeaderModel& model) {
  model.nameLabelHeight = roundedHeight(model.name, VQFont::titleFont());
  model.unitLabelHeight = roundedHeight(model.unitName, VQFont::describeFont());
  model.branchLabelHeight = roundedHeight(model.branceName, VQFont::describeFont());
  // Example: heights 20, 17 and 17 plus the fixed 201 give a headerHeight of 255. This matches the
  // y positions that layoutSubviews walks through.
  model.headerHeight = std::ceil(static_cast<float>(model.nameLabelHeight + model.unitLabelHeight +
                                                    model.branchLabelHeight + kFixedHeight));
}

void VQUserInfoHeaderView::initPeroperty() {
  setBackgroundColor(VQColor::themeColor());
  // The whole header is one button under the rest, so a tap anywhere outside the bar opens the profile.
  auto background = ui::Button::make();
  background->setAccessibilityLabel("个人信息");
  // The autoresizing mask keeps this button covering the whole header as the header's size
  // changes.
  background->setFrame(bounds());
  background->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  background->addAction(ui::ControlEventTouchUpInside,
                        guarded<VQUserInfoHeaderView>([](VQUserInfoHeaderView& self, ui::Control&) { self.headerClick(); }));
  addSubview(background);

  avatarImageView = std::make_shared<ui::ImageView>();
  // A corner radius of half the 68-point side turns the square image into a circle.
  avatarImageView->layer().cornerRadius = kAvatarSide / 2;
  avatarImageView->layer().masksToBounds = true;
  avatarImageView->layer().borderWidth = 2;
  avatarImageView->layer().borderColor = gfx::Color::whiteColor();
  avatarImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView->setImageNamed(kAvatarPlaceholderImage);
  addSubview(avatarImageView);

  nameLabel = makeTextLabel(VQFont::titleFont());
  unitLabel = makeTextLabel(VQFont::describeFont());
  branchLabel = makeTextLabel(VQFont::describeFont());
  // These are added after the background button, so they draw above it.
  for (const auto& label : {nameLabel, unitLabel, branchLabel}) addSubview(label);

  // The bar's track is a button so that it can take its own tap. It stays transparent until
  // refreshView fades it in.
  fullMarksImageView = ui::Button::make();
  fullMarksImageView->setBackgroundColor(gfx::Color::white(1, 0.35));
  fullMarksImageView->setAlpha(0);
  fullMarksImageView->layer().cornerRadius = 4;
  fullMarksImageView->layer().masksToBounds = true;
  fullMarksImageView->setAccessibilityLabel("积分进度");
  fullMarksImageView->addAction(
      ui::ControlEventTouchUpInside,
      guarded<VQUserInfoHeaderView>([](VQUserInfoHeaderView& self, ui::Control&) { self.fullMarksBgClick(); }));
  addSubview(fullMarksImageView);

  scoresImageView = std::make_shared<ui::ImageView>();
  scoresImageView->setBackgroundColor(gfx::Color::rgb255(242, 214, 29));
  scoresImageView->layer().cornerRadius = 4;
  scoresImageView->layer().masksToBounds = true;
  addSubview(scoresImageView);

  levelImageView = std::make_shared<ui::ImageView>();
  levelImageView->setAlpha(0);
  levelImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  addSubview(levelImageView);

  scoreRatioLabel = std::make_shared<ui::Label>();
  scoreRatioLabel->setAlpha(0);
  scoreRatioLabel->setFont(VQFont::subinfoBoldFont());
  scoreRatioLabel->setTextColor(gfx::Color::whiteColor());
  scoreRatioLabel->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(scoreRatioLabel);

  // Only the two buttons take touches; the pictures and texts over them let taps through.
  for (const std::shared_ptr<ui::View>& shown : std::initializer_list<std::shared_ptr<ui::View>>{
           avatarImageView, nameLabel, unitLabel, branchLabel, scoresImageView, levelImageView, scoreRatioLabel})
    shown->setUserInteractionEnabled(false);
}

void VQUserInfoHeaderView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  // The avatar ends 108 points down, which leaves 10 points above the name at kNameTop.
  avatarImageView->setFrame({(width - kAvatarSide) / 2, 40, kAvatarSide, kAvatarSide});
  double y = kNameTop;
  nameLabel->setFrame({15, y, width - 30, model_.nameLabelHeight});
  y += model_.nameLabelHeight + 10;
  unitLabel->setFrame({15, y, width - 30, model_.unitLabelHeight});
  y += model_.unitLabelHeight + 5;
  branchLabel->setFrame({15, y, width - 30, model_.branchLabelHeight});
  y += model_.branchLabelHeight + 20;
  const double barX = (width - VQMePoints::kBarWidth) / 2;
  fullMarksImageView->setFrame({barX, y, VQMePoints::kBarWidth, kBarHeight});
  // The fill uses the stored scoresWidth_, so a later relayout keeps the animated width. Before
  // any points arrive the width is 0 and the fill cannot be seen.
  scoresImageView->setFrame({barX, y, scoresWidth_, kBarHeight});
  // The badge sits 8 points right of the bar, centred on it: its top is 5 − 15 = 10 points above
  // the bar's top.
  levelImageView->setFrame({barX + VQMePoints::kBarWidth + 8, y + kBarHeight / 2 - kBadgeSide / 2, kBadgeSide, kBadgeSide});
  scoreRatioLabel->setFrame({barX, y + kBarHeight + 5, VQMePoints::kBarWidth, kRatioHeight});
}

void VQUserInfoHeaderView::refreshView(const VQUserInfoHeaderModel& model,
                                       const std::optional<VQScoresAndLevelModel>& points) {
  // model_ is set before the layout pass so that layoutSubviews reads the new heights.
  model_ = model;
  VQWebImage::setImage(avatarImageView, model.avatar, kAvatarPlaceholderImage);
  nameLabel->setText(model.name);
  unitLabel->setText(model.unitName);
  branchLabel->setText(model.branceName);
  setNeedsLayout();
  // The layout is forced now so that the bar's frame, read below, is already the new one.
  layoutIfNeeded();
  // Without points, the bar, badge and ratio keep whatever they last showed.
  if (!points) return;

  ui::View::animate(0.5, [bar = fullMarksImageView] { bar->setAlpha(1); });
  // Full marks of 0 or a text that is no number give no fraction: the bar stays empty.
  scoresWidth_ = VQMePoints::barWidth(points->scores, points->fullMarks).value_or(0);
  const gfx::Rect filled = {fullMarksImageView->frame().x(), fullMarksImageView->frame().y(), scoresWidth_, kBarHeight};
  // The fill animates from its current frame to the new width, with a delay.
  ui::View::animate(0.5, 0.5, ui::AnimationOptionCurveEaseIn, [fill = scoresImageView, filled] { fill->setFrame(filled); });

  // Only a small whole level names a badge; anything else shows none.
  if (auto badge = VQMePoints::levelBadgeName(points->level)) {
    levelImageView->setImageNamed(*badge);
  } else {
    // Clearing the image stops an earlier record's badge from staying on screen.
    levelImageView->setImage(nullptr);
  }
  ui::View::animate(1, 0.5, ui::AnimationOptionNone, [badge = levelImageView] { badge->setAlpha(1); });

  gfx::TextAttributes gained;
  gained.foregroundColor = gfx::Color::rgb255(242, 214, 29);
  gfx::TextAttributes rest;
  rest.foregroundColor = gfx::Color::whiteColor();
  // Example: scores "80" and fullMarks "100" read "80/100", with "80" in yellow and "/100" in
  // white.
  gfx::AttributedString ratio(points->scores, gained);
  ratio.append("/" + points->fullMarks, rest);
  scoreRatioLabel->setAttributedText(ratio);
  ui::View::animate(1, 0.5, ui::AnimationOptionNone, [label = scoreRatioLabel] { label->setAlpha(1); });
}

void VQUserInfoHeaderView::headerClick() {
  // The delegate is held weakly; once it is gone, a tap does nothing.
  if (auto target = delegate.lock()) target->handleUserInfoHeaderClick();
}

// The bar's tap only records an analytics event.
void VQUserInfoHeaderView::fullMarksBgClick() { services::Analytics::shared().event("Experience_Me_Home_FullMarksBgClick"); }

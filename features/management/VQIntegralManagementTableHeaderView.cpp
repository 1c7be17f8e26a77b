/*
 * Draws the points screen's header: the name, the slanted level and the points on top, with a
 * horizontal strip at the bottom. The strip holds a grey track, a red progress bar, one item per
 * level, and the user's avatar in the slot of the current level. configHeader fills the labels,
 * then configScrollView builds the strip from dataModel. When the level and thresholds are
 * consistent, a running figure and the bar move linearly to the avatar's right edge. Meanwhile, a
 * repeating timer highlights each level passed and the strip scrolls; then the avatar rises and
 * the bar grows by the user's progress toward the next level.
 */
#include "features/management/VQIntegralManagementTableHeaderView.h"

#include <cmath>
#include <cstdlib>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/management/VQIntegralManagementTableHeaderItems.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

using Header = VQIntegralManagementTableHeaderView;

namespace {

// Strip geometry follows the main screen's width, not the header's own bounds.
double screenWidth() { return ui::Screen::main().bounds().width(); }

// A threshold as a number: its leading number in single precision, 0 when it starts with none.
float threshold(const std::string& text) { return static_cast<float>(base::parseDouble(text)); }

// The user's points as a number: the number the text starts with ("120分" is 120), in single
// precision; none when it starts with no number at all (empty, "暂无") or with one too large to draw.
std::optional<float> points(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\n\r");
  if (start == std::string::npos) return std::nullopt;
  const char* begin = text.c_str() + start;
  char* end = nullptr;
  const float value = std::strtof(begin, &end);
  if (end == begin || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Frames of the running figure are images named with a 1-based index.
gfx::ImagePtr roleFrame(int frame) { return gfx::Image::named("dabai_run_" + std::to_string(frame)); }

}  // namespace

// Lays out the slots left to right. The user's level gets kAvatarWidth, and every other level gets
// its level item's width. Example: screen 320, level 1, two levels: slot 1 starts at 130 and slot
// 2 at 130 + kAvatarWidth + 80. Level 0 places no avatar.
Header::StripLayout Header::layoutStrip(double screenWidth, int64_t level, size_t levels) {
  StripLayout layout;
  double sum = 0;
  for (size_t n = 0; n < levels; ++n) {
    const int64_t i = static_cast<int64_t>(n) + 1;
    const double width = i == level ? kAvatarWidth
                                    : VQIntegralManagementTableHeaderLevelItem::getItemWidthWithLevel(std::to_string(i));
    // Each slot is preceded by a gap of a quarter screen, except that the first gap is half a
    // screen minus 30 when the user is at level 1.
    const double gap = (level == 1 && i == 1) ? screenWidth * 0.5 - 30 : screenWidth * 0.25;
    sum += gap;
    layout.itemPosX.push_back(static_cast<float>(sum));
    layout.itemWidth.push_back(static_cast<float>(width));
    sum += width;
  }
  // The gap after the last slot is half a screen minus 30 when the user holds the last level; with
  // no levels and level 0, that is the whole content width, 130 on a 320 screen.
  const double trailing = level == static_cast<int64_t>(levels) ? screenWidth * 0.5 - 30 : screenWidth * 0.25;
  layout.contentWidth = sum + trailing;
  return layout;
}

// Seconds the bar takes to cross one screen width, since startAnimation divides the width by this;
// higher levels, which have further to go, move faster.
double Header::speedFactor(int64_t level) {
  if (level <= 2) return 3;
  if (level <= 5) return 2.6;
  if (level <= 8) return 2.1;
  return 1.8;
}

void Header::registerNib() {
  ui::Nib::registerNib(kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<Header>()}; });
}

std::shared_ptr<Header> Header::getInstance() {
  auto header = ui::Nib::first<Header>(kNibName);
  if (!header) header = std::make_shared<Header>();
  header->initPeroperty();
  return header;
}

// Stops the repeating timer together with the header.
Header::~VQIntegralManagementTableHeaderView() { invalidateTimer(); }

Header::VQIntegralManagementTableHeaderView() {
  setBackgroundColor(gfx::Color::whiteColor());
  nameLabel = std::make_shared<ui::Label>();
  nameLabel->setFont(VQFont::titleBoldFont());
  nameLabel->setTextColor(VQColor::color333());
  currentLevelLabel = std::make_shared<ui::Label>();
  currentLevelLabel->setFont(VQFont::describeBoldFont());
  currentLevelLabel->setTextColor(VQColor::themeColor());
  currentIntegralLabel = std::make_shared<ui::Label>();
  currentIntegralLabel->setFont(VQFont::describeFont());
  currentIntegralLabel->setTextColor(VQColor::color666());
  scrollView = std::make_shared<ui::ScrollView>();
  scrollView->setShowsHorizontalScrollIndicator(false);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{nameLabel, currentLevelLabel,
                                                                           currentIntegralLabel, scrollView}) {
    addSubview(view);
  }
}

void Header::initPeroperty() {
  // Cleared so that a header from the nib starts with no slot positions.
  itemWidthArray.clear();
  itemPosXArray.clear();
}

void Header::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  nameLabel->setFrame({15, 12, width / 2, 24});
  currentLevelLabel->setFrame({15, 40, currentLevelLabelWidthConstraint, 20});
  // The points label starts 10 after the level label, whose width configHeader sets.
  currentIntegralLabel->setFrame({25 + currentLevelLabelWidthConstraint, 40, width / 2, 20});
  scrollView->setFrame({0, bounds().height() - kStripHeight, width, kStripHeight});
}

void Header::configHeader() {
  // A missing model reads as an empty one: blank labels, level 0 and no strip items.
  const VQIntegralManagementViewModel model = dataModel.value_or(VQIntegralManagementViewModel{});
  nameLabel->setText(model.name);
  showSlantedLevel(*currentLevelLabel, model.level);
  currentLevelLabelWidthConstraint = slantedLevelWidth(model.level);
  currentIntegralLabel->setText(model.scores);
  setNeedsLayout();
  // Laid out now, because configScrollView reads the strip's height, which layoutSubviews sets.
  layoutIfNeeded();
  configScrollView();
}

void Header::configScrollView() {
  const VQIntegralManagementViewModel model = dataModel.value_or(VQIntegralManagementViewModel{});
  const size_t levels = model.integralLevelArray.size();
  // The level is the whole number the text starts with ("2.5" is level 2, "x" level 0).
  level_ = base::parseInt(model.level);
  // The motion needs the user's level among the levels and thresholds that rise level by level.
  animated_ = level_ >= 1 && static_cast<uint64_t>(level_) <= levels;
  // Any threshold not above the one before it turns the motion off; for example, "100" followed by
  // "100" stops it.
  for (size_t n = 1; animated_ && n < levels; ++n) {
    if (threshold(model.integralLevelArray[n]) <= threshold(model.integralLevelArray[n - 1])) animated_ = false;
  }

  const double w = screenWidth();
  const double h = scrollView->bounds().height();
  // Level 0 when there is no motion, so no slot becomes the avatar and every level gets a level
  // item.
  const StripLayout layout = layoutStrip(w, animated_ ? level_ : 0, levels);
  itemPosXArray = layout.itemPosX;
  itemWidthArray = layout.itemWidth;
  scrollView->setContentSize({layout.contentWidth, h});

  // A grey track across the whole content and a red bar of zero width, both 5 high and centred
  // vertically.
  auto track = std::make_shared<ui::View>(gfx::Rect{0, (h - 5) * 0.5, layout.contentWidth, 5});
  track->setBackgroundColor(gfx::Color::rgb255(229, 229, 229));
  progressBar = std::make_shared<ui::View>(gfx::Rect{0, (h - 5) * 0.5, 0, 5});
  progressBar->setBackgroundColor(gfx::Color::rgb255(231, 30, 30));
  scrollView->addSubview(track);
  scrollView->addSubview(progressBar);
  items_.clear();
  for (size_t n = 0; n < levels; ++n) {
    const gfx::Rect frame{itemPosXArray[n], 0, itemWidthArray[n], h};
    // The user's slot takes the avatar item; it carries no tag and is not a level item, so the
    // colour pass does not highlight it.
    if (animated_ && static_cast<int64_t>(n) + 1 == level_) {
      avatarItem = VQIntegralManagementTableHeaderAvatarItem::getInstance();
      avatarItem->setFrame(frame);
      avatarItem->configHeaderWithImageStr(model.avatar);
      scrollView->addSubview(avatarItem);
      items_.push_back(avatarItem);
      continue;
    }
    auto item = VQIntegralManagementTableHeaderLevelItem::getInstance();
    item->setFrame(frame);
    // The tag is the slot index by which changeItemColor looks items up.
    item->setTag(static_cast<int>(n));
    item->configHeaderWithLevel(std::to_string(n + 1), model.integralLevelArray[n]);
    scrollView->addSubview(item);
    items_.push_back(item);
  }
  // The running figure starts at x 0, 30 by 30, centred vertically, on its first frame.
  role = std::make_shared<ui::ImageView>(gfx::Rect{0, (h - 30) * 0.5, 30, 30});
  role->setImage(roleFrame(1));
  scrollView->addSubview(role);
  // Without motion, the figure is hidden, the bar stays at zero width and the strip stays
  // scrollable.
  if (!animated_) {
    role->setHidden(true);
    return;
  }
  // Scrolling stays off until the scroll animation or the bar's second part ends.
  scrollView->setUserInteractionEnabled(false);
  startAnimation();
}

void Header::startAnimation() {
  // The goal is the right edge of the avatar slot.
  goalPosX = static_cast<float>(itemPosXArray[static_cast<size_t>(level_ - 1)] + static_cast<float>(kAvatarWidth));
  progressBarVelocity = screenWidth() / speedFactor(level_);
  curLevelIndex = 0;
  startRoleAnimation();
  startProgressBarAnimation();
  startProgressBarTimer();
  // Scrolls only when the goal lies past half the screen plus 30, which is 190 on a 320 screen; at
  // level 1 the avatar starts at half the screen minus 30, so there this needs kAvatarWidth above
  // 60.
  if (goalPosX > screenWidth() * 0.5 + 30) startScrollAnimation();
}

void Header::startRoleAnimation() {
  auto figure = role;
  // The figure stops 45 short of the goal and, dividing by a speed 10 higher, arrives before the
  // bar. Example: goal 400, velocity 320 / 2.6 ≈ 123.1; the bar takes about 3.25 s and the figure
  // about 3.0 s.
  const double x = goalPosX - 45;
  ui::View::animate(
      goalPosX / (progressBarVelocity + 10), 0, ui::AnimationOptionCurveLinear,
      [figure, x] {
        gfx::Rect frame = figure->frame();
        figure->setFrame({x, frame.y(), frame.width(), frame.height()});
      },
      [figure](bool) { figure->setHidden(true); });
}

void Header::startProgressBarAnimation() {
  auto bar = progressBar;
  const double goal = goalPosX;
  ui::View::animate(
      goalPosX / progressBarVelocity, 0, ui::AnimationOptionCurveLinear,
      [bar, goal] {
        gfx::Rect frame = bar->frame();
        bar->setFrame({frame.x(), frame.y(), goal, frame.height()});
      },
      guarded<Header>([](Header& header, bool) {
        // With no avatar item, the bar stops at the goal.
        if (!header.avatarItem) return;
        // The avatar rises first; its completion then grows the bar by the user's progress toward
        // the next level.
        header.avatarItem->startAnimationWithCompletion(header.bind(&Header::progressBarAnimationPartTwo));
      }));
}

void Header::startProgressBarTimer() {
  // Clears any earlier timer, so two never tick at once.
  invalidateTimer();
  curTime = 0;
  // Reference time for the figure's frame cycle.
  startTime_ = base::Clock::shared().now();
  // The destructor ends the timer.
  progressBarTimer_ = base::Timer::scheduled(
      kTickInterval, true, guarded<Header>([](Header& header, base::Timer&) { header.progressBarChangeTimer(); }),
      base::RunLoopMode::Common);
}

void Header::progressBarChangeTimer() {
  if (role && !role->isHidden()) {
    // The figure runs its cycle by the clock, whatever the ticks.
    const double elapsed = base::Clock::shared().now() - startTime_;
    // The position in the cycle as a frame index, clamped to the last frame and made 1-based for
    // roleFrame.
    const int frame = static_cast<int>(std::fmod(elapsed, kRoleCycle) / (kRoleCycle / kRoleFrames));
    role->setImage(roleFrame(std::min(frame, kRoleFrames - 1) + 1));
  }
  // The front moves by the ticks that came, not by the time that passed.
  curTime += 1;
  // Example: after 10 ticks, x = 10 × kTickInterval × velocity.
  const double x = curTime * kTickInterval * progressBarVelocity;
  // The timer stops when the whole-number part of x equals that of the goal.
  if (std::floor(static_cast<float>(x)) == std::floor(static_cast<float>(goalPosX))) invalidateTimer();
  changeItemColor(x);
}

void Header::changeItemColor(double x) {
  // Acts only when the whole-number part of the front equals that of the next unpassed slot's left
  // edge; the index then advances by one, the avatar's slot included.
  if (curLevelIndex >= itemPosXArray.size() ||
      std::floor(static_cast<float>(x)) != std::floor(itemPosXArray[curLevelIndex])) {
    return;
  }
  // The avatar's slot advances the index without a highlight.
  if (static_cast<int64_t>(curLevelIndex) + 1 != level_) {
    for (const auto& view : scrollView->subviews()) {
      auto item = std::dynamic_pointer_cast<VQIntegralManagementTableHeaderLevelItem>(view);
      if (item && item->tag() == static_cast<int>(curLevelIndex)) item->setTextHighlight();
    }
  }
  ++curLevelIndex;
}

void Header::startScrollAnimation() {
  auto strip = scrollView;
  // Scrolls so that the goal ends 30 right of the screen's middle, moving a little slower than the
  // bar. Example: goal 400, screen 320, offset 210; afterwards the strip can be scrolled again.
  const double offset = goalPosX - 30 - screenWidth() * 0.5;
  ui::View::animate(
      goalPosX / (progressBarVelocity - 6), 0, ui::AnimationOptionCurveLinear,
      [strip, offset] { strip->setContentOffset({offset, 0}, false); },
      [strip](bool) { strip->setUserInteractionEnabled(true); });
}

void Header::progressBarAnimationPartTwo() {
  const auto& model = *dataModel;
  // At the last level or above there is no next threshold, so the bar stays at the avatar.
  if (level_ >= static_cast<int64_t>(model.integralLevelArray.size())) return;
  const float lower = threshold(model.integralLevelArray[static_cast<size_t>(level_ - 1)]);
  const float upper = threshold(model.integralLevelArray[static_cast<size_t>(level_)]);
  // Points that start with no number leave the bar at the avatar: read as 0, they would pull it back
  // below the threshold of the level the user holds.
  const float held = points(model.scores).value_or(lower);
  // The share of the way from this level's threshold to the next, spread over the quarter-screen
  // gap. Example: thresholds 100 and 200, points 150, screen 320: extra = 0.5 × 80 = 40.
  const double extra = (static_cast<double>(held) - lower) / (static_cast<double>(upper) - lower) * (screenWidth() * 0.25);
  auto bar = progressBar;
  auto strip = scrollView;
  const double width = goalPosX + extra;
  // Grows over 0.3 s, then turns scrolling back on, which matters when the goal needed no scroll
  // animation.
  ui::View::animate(
      0.3, 0, ui::AnimationOptionCurveLinear,
      [bar, width] {
        gfx::Rect frame = bar->frame();
        bar->setFrame({frame.x(), frame.y(), width, frame.height()});
      },
      [strip](bool) { strip->setUserInteractionEnabled(true); });
}

// Does nothing without a timer; the reset keeps later calls, such as the destructor's, from
// invalidating it again.
void Header::invalidateTimer() {
  if (!progressBarTimer_) return;
  progressBarTimer_->invalidate();
  progressBarTimer_.reset();
}

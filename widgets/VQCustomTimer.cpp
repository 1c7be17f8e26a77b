/*
 * Builds the clock face and drives its count. startTimer schedules a repeating tick that calls
 * runTimer, which raises the count, splits it into the three labels and then tells the delegate.
 * pauseTimer and endTimer both stop through deleteTimer, and only endTimer sets the count back to
 * 0. initialize only styles the face and writes "00" into the labels, so it can run in the
 * constructor, after nib loading and again in getInstance without touching the count.
 */
#include "widgets/VQCustomTimer.h"

#include "platform/base/Timer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

namespace {

// Two digits below ten, the plain number otherwise (hours may grow past two digits).
std::string twoDigits(long value) { return value >= 10 ? std::to_string(value) : "0" + std::to_string(value); }

std::shared_ptr<ui::Label> makeDigitLabel(const gfx::Rect& frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setFont(gfx::Font::systemFont(15));
  label->setTextColor(gfx::Color::whiteColor());
  label->setBackgroundColor(gfx::Color::rgb255(205, 55, 56));
  return label;
}

std::shared_ptr<ui::Label> makeSeparator(const gfx::Rect& frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setText(":");
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setFont(gfx::Font::boldSystemFont(15));
  label->setTextColor(gfx::Color::rgb255(205, 55, 56));
  return label;
}

}  // namespace

VQCustomTimer::VQCustomTimer() : VQCustomTimer(gfx::Rect{}) {}

VQCustomTimer::VQCustomTimer(const gfx::Rect& frame) : ui::View(frame) { initialize(); }

VQCustomTimer::~VQCustomTimer() { endTimer(); }

std::shared_ptr<VQCustomTimer> VQCustomTimer::makeFromLayout() {
  // 106 × 40: three 28-point faces with a colon between each.
  auto timer = std::make_shared<VQCustomTimer>(gfx::Rect{0, 0, 106, 40});
  timer->setBackgroundColor(gfx::Color::whiteColor());
  // The frames fit the 106-point width: the hour face covers 3–31, the colon 31–39, the minute
  // face 39–67, the colon 67–75 and the second face 75–103, which leaves 3 points on the right.
  timer->hourLabel = makeDigitLabel({3, 6, 28, 28});
  timer->minuteLabel = makeDigitLabel({39, 6, 28, 28});
  timer->secondLabel = makeDigitLabel({75, 6, 28, 28});
  timer->addSubview(timer->hourLabel);
  timer->addSubview(makeSeparator({31, 6, 8, 28}));
  timer->addSubview(timer->minuteLabel);
  timer->addSubview(makeSeparator({67, 6, 8, 28}));
  timer->addSubview(timer->secondLabel);
  return timer;
}

std::shared_ptr<VQCustomTimer> VQCustomTimer::getInstance() {
  auto timer = ui::Nib::last<VQCustomTimer>(kNibName);
  if (timer) timer->initialize();
  return timer;
}

void VQCustomTimer::awakeFromNib() {
  ui::View::awakeFromNib();
  initialize();
}

void VQCustomTimer::initialize() {
  layer().cornerRadius = 3;
  layer().masksToBounds = true;
  // Pointers to the fields let one loop skip missing outlets. In the constructor all three are
  // still empty, because makeFromLayout attaches them only after construction.
  for (auto* label : {&hourLabel, &minuteLabel, &secondLabel}) {
    if (!*label) continue;
    (*label)->layer().cornerRadius = 2;
    (*label)->layer().masksToBounds = true;
    (*label)->setText("00");
  }
}

void VQCustomTimer::startTimer() {
  // Dropping any running timer first means only one timer ever ticks the count; the count itself
  // is kept.
  deleteTimer();
  // The timer holds the view weakly, and the destructor ends it: a face that goes away stops
  // counting instead of ticking on for ever behind the host's back.
  runningTimer_ = base::Timer::scheduled(kTickInterval, true, guarded<VQCustomTimer>([](VQCustomTimer& self, base::Timer&) {
                                           self.runTimer();
                                         }),
                                         base::RunLoopMode::Common);
}

void VQCustomTimer::pauseTimer() { deleteTimer(); }

void VQCustomTimer::endTimer() {
  deleteTimer();
  timeCount_ = 0;
}

void VQCustomTimer::deleteTimer() {
  // With no timer this does nothing, so stopping twice, and the destructor after endTimer, do no
  // harm.
  if (!runningTimer_) return;
  runningTimer_->invalidate();
  runningTimer_.reset();
}

void VQCustomTimer::runTimer() {
  // For example, t = 3725 gives hours 1, minutes 62 % 60 = 2 and seconds 5, shown as "01", "02",
  // "05".
  const long t = ++timeCount_;
  const long hours = t / 3600;
  const long minutes = (t / 60) % 60;
  const long seconds = t % 60;
  // Hours get a leading "0" below 36000 seconds (10 hours), so 36000 shows "10" and longer counts
  // grow past two digits.
  if (hourLabel) hourLabel->setText(t >= 36000 ? std::to_string(hours) : "0" + std::to_string(hours));
  if (minuteLabel) minuteLabel->setText(twoDigits(minutes));
  if (secondLabel) secondLabel->setText(twoDigits(seconds));
  // The delegate is held weakly and hears of the tick only while it still exists, after all three
  // labels are set.
  if (auto d = delegate.lock()) d->customTimerChanged();
}

void registerCustomTimerLayout() {
  // The factory yields a one-element list, which is what Nib::last in getInstance takes its timer
  // from.
  ui::Nib::registerNib(VQCustomTimer::kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{VQCustomTimer::makeFromLayout()};
  });
}

/*
 * Implements a date control made of a label and four step buttons, all reading the date in the
 * picker's own time zone. setDate is the only path that changes the date: it clamps to the maximum
 * date and refreshes the label through show. stepDays and stepMonths rebuild the date from
 * calendar parts in the picker's zone, pass it through setDate, then send the value-changed
 * actions. make is the constructor to use, because it adds and wires the buttons that
 * layoutSubviews lays out.
 */
#include "features/activity/VQActivityDatePicker.h"

#include "core/ui/theme/VQColor.h"
#include "platform/base/Calendar.h"
#include "platform/base/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

// A new formatter is made on each call and given the zone explicitly, so the text follows the
// picker's zone and not the device's.
std::string format(base::Date date, const base::TimeZone& zone, const char* pattern) {
  base::DateFormatter formatter(pattern);
  formatter.setTimeZone(zone);
  return formatter.string(date);
}

}  // namespace

base::TimeZone VQActivityDatePicker::formZone() {
  // Falls back to UTC when the named zone cannot be made.
  return base::TimeZone::named("GMT+0800").value_or(base::TimeZone::utc());
}

// Starts at the current moment in the form zone, with no maximum. show fills the label at once.
VQActivityDatePicker::VQActivityDatePicker(const gfx::Rect& frame) : ui::Control(frame), date_(base::Date::now()), zone_(formZone()) {
  setBackgroundColor(VQColor::backgroundColor());
  label_ = std::make_shared<ui::Label>();
  label_->setTextAlignment(gfx::TextAlignment::Center);
  label_->setTextColor(VQColor::color333());
  addSubview(label_);
  show();
}

std::shared_ptr<VQActivityDatePicker> VQActivityDatePicker::make(const gfx::Rect& frame) {
  auto picker = std::make_shared<VQActivityDatePicker>(frame);
  // The buttons are added in this order, and layoutSubviews places them left to right in the same
  // order.
  const std::pair<const char*, std::function<void(VQActivityDatePicker&)>> steps[] = {
      {"上一月", [](VQActivityDatePicker& p) { p.stepMonths(-1); }},
      {"上一天", [](VQActivityDatePicker& p) { p.stepDays(-1); }},
      {"下一天", [](VQActivityDatePicker& p) { p.stepDays(1); }},
      {"下一月", [](VQActivityDatePicker& p) { p.stepMonths(1); }},
  };
  for (const auto& [title, step] : steps) {
    auto button = ui::Button::make(ui::ButtonType::System);
    button->setTitle(title);
    button->addAction(ui::ControlEventTouchUpInside,
                      picker->guarded<VQActivityDatePicker>([step = step](VQActivityDatePicker& self, ui::Control&) { step(self); }));
    picker->addSubview(button);
    picker->buttons_.push_back(button);
  }
  return picker;
}

void VQActivityDatePicker::setDate(base::Date date) {
  // A date after the maximum becomes the maximum; with no maximum any date stays as given.
  date_ = maximumDate_ && date > *maximumDate_ ? *maximumDate_ : date;
  show();
}

void VQActivityDatePicker::setMaximumDate(std::optional<base::Date> date) {
  maximumDate_ = date;
  // Reapplies the clamp to the current date. Lowering the maximum below the current date moves the
  // date to the new maximum.
  setDate(date_);
}

void VQActivityDatePicker::setTimeZone(base::TimeZone zone) {
  zone_ = std::move(zone);
  show();
}

std::string VQActivityDatePicker::dayText() const { return format(date_, zone_, "yyyy-MM-dd"); }

void VQActivityDatePicker::stepDays(int days) {
  base::Calendar calendar(zone_);
  auto parts = calendar.components(base::CalendarUnit::All, date_);
  // Only the day part is changed; a missing day counts as 1. When the calendar makes no date from
  // the parts, the date stays as it was. A step past the maximum stays at the maximum through
  // setDate.
  parts.day = parts.day.value_or(1) + days;
  if (auto moved = calendar.date(parts)) setDate(*moved);
  // Sent after every step, including one that left the date unchanged.
  sendActionsForControlEvents(ui::ControlEventValueChanged);
}

void VQActivityDatePicker::stepMonths(int months) {
  base::Calendar calendar(zone_);
  auto parts = calendar.components(base::CalendarUnit::All, date_);
  parts.month = parts.month.value_or(1) + months;
  // The week-based parts are cleared so that only year, month, day and time go into the new date.
  parts.weekday.reset();
  parts.weekdayOrdinal.reset();
  parts.weekOfMonth.reset();
  parts.weekOfYear.reset();
  if (auto moved = calendar.date(parts)) setDate(*moved);
  sendActionsForControlEvents(ui::ControlEventValueChanged);
}

void VQActivityDatePicker::show() { label_->setText(format(date_, zone_, "yyyy年MM月dd日")); }

void VQActivityDatePicker::layoutSubviews() {
  ui::Control::layoutSubviews();
  const gfx::Rect bounds = this->bounds();
  label_->setFrame({0, 40, bounds.width(), 60});
  // Buttons share the width equally. With four buttons on a 320-wide picker, each is 80 wide,
  // starting at x 0, 80, 160 and 240.
  const double width = bounds.width() / double(buttons_.size());
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setFrame({width * double(i), 130, width, 44});
}

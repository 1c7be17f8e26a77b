/*
 * Implements a date-only control: a centred label shows the chosen day as "yyyy-MM-dd" in the
 * picker's zone, and six buttons step year, month or day by one. Each button calls step, which
 * rebuilds the date with a calendar in the same zone and passes it through pickDate. pickDate
 * clamps the date through setDate and then fires ValueChanged. Setters called from code clamp and
 * refresh the label without firing anything.
 */
#include "features/personal/VQDatePicker.h"

#include <array>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/base/Calendar.h"
#include "platform/base/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

constexpr std::array<const char*, 3> kFieldNames = {"年", "月", "日"};

}  // namespace

// Starts at the current moment in the current zone; the label is filled at once, so it never shows
// empty text.
VQDatePicker::VQDatePicker(const gfx::Rect& frame) : ui::Control(frame), date_(base::Date::now()), zone_(base::TimeZone::current()) {
  dayLabel_ = std::make_shared<ui::Label>();
  dayLabel_->setTextAlignment(gfx::TextAlignment::Center);
  dayLabel_->setFont(VQFont::titleFont());
  dayLabel_->setTextColor(VQColor::color333());
  addSubview(dayLabel_);
  refreshLabel();
}

std::shared_ptr<VQDatePicker> VQDatePicker::make(const gfx::Rect& frame) {
  auto picker = std::make_shared<VQDatePicker>(frame);
  for (int field = 0; field < 3; ++field) {
    for (int amount : {-1, 1}) {
      auto button = ui::Button::make();
      button->setTitle(std::string(amount < 0 ? "−" : "+") + kFieldNames[field]);
      button->setTitleColor(VQColor::themeColor());
      // The tag is field * 2 + (minus 0, plus 1) + 1, which runs from 1 to 6. For example, month
      // plus gets 1 * 2 + 1 + 1 = 4, the tag layoutSubviews looks up again.
      button->setTag(field * 2 + (amount < 0 ? 0 : 1) + 1);
      button->addAction(ui::ControlEventTouchUpInside, picker->guarded<VQDatePicker>([field, amount](VQDatePicker& self,
                                                                                                      ui::Control&) {
                          self.step(field, amount);
                        }));
      picker->addSubview(button);
    }
  }
  return picker;
}

void VQDatePicker::layoutSubviews() {
  ui::Control::layoutSubviews();
  const double width = bounds().width();
  dayLabel_->setFrame({0, 20, width, 40});
  // Each field gets a third of the width, with minus on the left half and plus on the right. At
  // width 300, month plus gets x = 100 + 50 = 150 and width 50, 90 points down.
  const double column = width / 3;
  for (int field = 0; field < 3; ++field) {
    for (int side = 0; side < 2; ++side) {
      if (auto button = viewWithTag(field * 2 + side + 1))
        button->setFrame({column * field + side * column / 2, 90, column / 2, 44});
    }
  }
}

void VQDatePicker::setDate(base::Date date) {
  // Any date later than the maximum is replaced by the maximum itself; with no maximum the date is
  // taken as given.
  date_ = maximumDate_ && date > *maximumDate_ ? *maximumDate_ : date;
  refreshLabel();
}

void VQDatePicker::setTimeZone(base::TimeZone zone) {
  zone_ = std::move(zone);
  refreshLabel();
}

void VQDatePicker::setMaximumDate(std::optional<base::Date> date) {
  maximumDate_ = date;
  // Runs the current date back through setDate, so lowering the maximum pulls an already chosen
  // later date down to it.
  setDate(date_);
}

std::string VQDatePicker::dayText() const {
  base::DateFormatter formatter("yyyy-MM-dd");
  formatter.setTimeZone(zone_);
  return formatter.string(date_);
}

void VQDatePicker::pickDate(base::Date date) {
  // The date is clamped before ValueChanged goes out, so listeners read the held date, not the one
  // requested.
  setDate(date);
  sendActionsForControlEvents(ui::ControlEventValueChanged);
}

void VQDatePicker::step(int field, int amount) {
  const base::Calendar calendar(zone_);
  // Breaks the date into year, month and day in the picker's own zone, so a step acts on the day
  // the label shows; a part the calendar leaves empty falls back to 1970 or 1.
  auto parts = calendar.components(base::CalendarUnit::Year | base::CalendarUnit::Month | base::CalendarUnit::Day, date_);
  if (field == 0) parts.year = parts.year.value_or(1970) + amount;
  if (field == 1) parts.month = parts.month.value_or(1) + amount;
  if (field == 2) parts.day = parts.day.value_or(1) + amount;
  // When the calendar cannot build a date from the changed parts, nothing changes and no event is
  // sent.
  if (auto picked = calendar.date(parts)) pickDate(*picked);
}

void VQDatePicker::refreshLabel() { dayLabel_->setText(dayText()); }

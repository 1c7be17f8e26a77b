#pragma once
// The date wheel under the forms' time row, in a time zone of its own: the date it shows and the
// text the form makes from it are read in that one zone, so both agree on a device in any zone.
// Buttons step a day or a month at a time; no date after `maximumDate` can be chosen. Each change
// sends the value-changed actions.
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Date.h"
#include "platform/base/TimeZone.h"
#include "platform/ui/Control.h"

namespace ui {
class Label;
}

class VQActivityDatePicker : public ui::Control {
 public:
  static constexpr double kHeight = 255;
  // The zone the forms' dates are chosen and written in.
  static base::TimeZone formZone();

  // A picker with its step buttons wired (they hold it weakly).
  static std::shared_ptr<VQActivityDatePicker> make(const gfx::Rect& frame);
  explicit VQActivityDatePicker(const gfx::Rect& frame);

  base::Date date() const { return date_; }
  // Clamped to the maximum date; sends no action.
  void setDate(base::Date date);
  std::optional<base::Date> maximumDate() const { return maximumDate_; }
  void setMaximumDate(std::optional<base::Date> date);
  const base::TimeZone& timeZone() const { return zone_; }
  void setTimeZone(base::TimeZone zone);

  // The date as "yyyy-MM-dd" in the picker's zone (the calendar year, right across New Year).
  std::string dayText() const;
  // Moves by days or months as a user's turn of the wheel does.
  void stepDays(int days);
  void stepMonths(int months);

  void layoutSubviews() override;

 private:
  void show();

  base::Date date_;
  std::optional<base::Date> maximumDate_;
  base::TimeZone zone_;
  std::shared_ptr<ui::Label> label_;
  std::vector<std::shared_ptr<ui::View>> buttons_;
};

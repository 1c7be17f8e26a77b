#pragma once
// A date-only picker: the chosen day shown in its own zone, with buttons a step back or forward for
// year, month and day, never past the latest selectable date. Every change by the user sends
// ValueChanged; setting the date from code sends nothing. The text of the chosen day must be
// formatted in the picker's zone (dayText), so the day sent is the day shown.
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Date.h"
#include "platform/base/TimeZone.h"
#include "platform/ui/Control.h"

namespace ui {
class Label;
}

class VQDatePicker : public ui::Control {
 public:
  // The picker with its buttons (they call back through the picker, so it must be shared first).
  static std::shared_ptr<VQDatePicker> make(const gfx::Rect& frame);
  explicit VQDatePicker(const gfx::Rect& frame);

  base::Date date() const { return date_; }
  void setDate(base::Date date);
  const base::TimeZone& timeZone() const { return zone_; }
  void setTimeZone(base::TimeZone zone);
  std::optional<base::Date> maximumDate() const { return maximumDate_; }
  void setMaximumDate(std::optional<base::Date> date);

  // "yyyy-MM-dd" of the chosen date in the picker's zone.
  std::string dayText() const;
  // What a turn of the wheel does: the date changes (held at the latest date) and ValueChanged goes out.
  void pickDate(base::Date date);

  void layoutSubviews() override;

 private:
  void step(int field, int amount);
  void refreshLabel();

  base::Date date_;
  base::TimeZone zone_;
  std::optional<base::Date> maximumDate_;
  std::shared_ptr<ui::Label> dayLabel_;
};

#include "core/ui/text/VQCommonFuntions.h"

#include "core/ui/text/WholeUnits.h"

int64_t VQCommonFuntions::dayDifferenceFromDate(base::Date date, base::Date reference) {
  return text_detail::wholeUnits(date.timeIntervalSince(reference), 86400);
}

/*
 * Each call builds and returns a new formatter, so no two callers share one; the default pattern
 * gives a 24-hour date and time to the second.
 */
#include "core/ui/text/NSDateFormatterCategory.h"

namespace NSDateFormatterCategory {

base::DateFormatter dateFormatter() { return base::DateFormatter(); }

base::DateFormatter dateFormatterWithFormat(std::string format) {
  return base::DateFormatter(std::move(format));
}

base::DateFormatter defaultDateFormatter() { return base::DateFormatter("yyyy-MM-dd HH:mm:ss"); }

}  // namespace NSDateFormatterCategory

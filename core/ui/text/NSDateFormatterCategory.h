#pragma once
// Date formatters, each a new one for its caller in the current locale and time zone. The
// platform's category was named just "Category"; see NSDateCategory.h.
#include <string>

#include "platform/base/DateFormatter.h"

namespace NSDateFormatterCategory {

base::DateFormatter dateFormatter();
base::DateFormatter dateFormatterWithFormat(std::string format);
// "yyyy-MM-dd HH:mm:ss".
base::DateFormatter defaultDateFormatter();

}  // namespace NSDateFormatterCategory

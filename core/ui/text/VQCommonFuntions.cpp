/*
 * Day differences go through the shared truncating helper, and emoticon texts become pictures
 * through a single parser built on first use from the bundle's table.
 */
#include "core/ui/text/VQCommonFuntions.h"

#include <map>
#include <string>

#include "core/ui/text/WholeUnits.h"
#include "platform/base/Bundle.h"
#include "platform/gfx/ExpressionParser.h"

namespace {

// The emoticon table of the bundle: emoticon text -> image file inside "Expression.bundle".
std::map<std::string, std::string> emoticonTable() {
  std::map<std::string, std::string> table;
  const base::Value stored = base::Bundle::main().listNamed("QNV_Expression");
  // A missing list, or a list that is not an object, gives an empty table, so no bracketed text
  // becomes a picture.
  if (!stored.is_object()) return table;
  for (auto it = stored.begin(); it != stored.end(); ++it) {
    // Entries whose value is not a string are skipped.
    if (it.value().is_string()) table[it.key()] = it.value().get<std::string>();
  }
  return table;
}

}  // namespace

int64_t VQCommonFuntions::dayDifferenceFromDate(base::Date date, base::Date reference) {
  // Example: 36 hours later gives 1 and 36 hours earlier gives -1, since 129,600 / 86,400 = 1.5
  // truncates to 1.
  return text_detail::wholeUnits(date.timeIntervalSince(reference), 86400);
}

gfx::AttributedString VQCommonFuntions::getAttributedString(std::string_view text) {
  // Being static, the parser reads the table once, and later calls reuse it. The pattern matches
  // brackets around one or more Latin letters, digits or CJK ideographs.
  static const gfx::ExpressionParser parser("\\[[a-zA-Z0-9\u4e00-\u9fa5]+\\]", emoticonTable(), "Expression");
  return parser.attributedString(text);
}

#pragma once
// The link label's emoticon expressions: every match of a pattern that the emoticon table knows
// becomes an inline image from a resource bundle; every other match, and the rest of the text, stays
// text. The table maps the matched text (for example "[哈哈]") to the image's file name inside the
// bundle folder "<bundleName>.bundle".
#include <map>
#include <string>
#include <string_view>

#include "platform/gfx/AttributedString.h"

namespace gfx {

class ExpressionParser {
 public:
  ExpressionParser(std::string pattern, std::map<std::string, std::string> table, std::string bundleName);

  // The text with the known expressions as attachments at their images' own size. A pattern that
  // does not compile leaves the whole text as it is.
  AttributedString attributedString(std::string_view text, const TextAttributes& attributes = {}) const;

 private:
  std::string pattern_;
  std::map<std::string, std::string> table_;
  std::string bundleName_;
};

}  // namespace gfx

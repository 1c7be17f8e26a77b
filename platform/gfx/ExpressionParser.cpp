/*
 * The text is converted to UTF-16 for ICU and scanned with the pattern. Each match found in the
 * table becomes an image attachment; the text between accepted matches is appended as plain runs
 * that carry the caller's attributes.
 */
#include "platform/gfx/ExpressionParser.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

namespace gfx {

ExpressionParser::ExpressionParser(std::string pattern, std::map<std::string, std::string> table,
                                   std::string bundleName)
    : pattern_(std::move(pattern)), table_(std::move(table)), bundleName_(std::move(bundleName)) {}

AttributedString ExpressionParser::attributedString(std::string_view text, const TextAttributes& attributes) const {
  AttributedString result;
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
  UErrorCode status = U_ZERO_ERROR;
  // The pattern is compiled again on every call. Any failure to compile it or make a matcher
  // returns the whole text as a single run.
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern_), 0, status));
  std::unique_ptr<icu::RegexMatcher> matcher(U_SUCCESS(status) && compiled ? compiled->matcher(input, status) : nullptr);
  if (U_FAILURE(status) || !matcher) return AttributedString(text, attributes);

  // This is the UTF-16 offset up to which the input has been emitted, because ICU's start and end
  // count code units rather than bytes.
  int32_t copied = 0;
  auto appendText = [&](int32_t from, int32_t to) {
    std::string piece;
    input.tempSubStringBetween(from, to).toUTF8String(piece);
    result.append(piece, attributes);
  };
  while (matcher->find(status) && U_SUCCESS(status)) {
    const int32_t start = matcher->start(status), end = matcher->end(status);
    std::string matched;
    input.tempSubStringBetween(start, end).toUTF8String(matched);
    auto known = table_.find(matched);
    // An unknown match leaves copied where it is, so its text is emitted later together with the
    // gap that follows it.
    if (known == table_.end()) continue;
    appendText(copied, start);
    auto attachment = std::make_shared<TextAttachment>();
    attachment->imageName = bundleName_ + ".bundle/" + known->second;
    attachment->image = Image::named(attachment->imageName);
    result.append(AttributedString::attachment(std::move(attachment), attributes));
    copied = end;
  }
  // This emits the tail after the last accepted match; when nothing matched, copied is still 0 and
  // the whole input is emitted.
  appendText(copied, input.length());
  return result;
}

}  // namespace gfx

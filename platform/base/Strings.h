#pragma once
// Texts travel as UTF-8 std::string. The platform counts lengths and ranges in UTF-16 code units
// (text fields veto edits by UTF-16 ranges, length limits count UTF-16 units), so the helpers here
// translate between the two. Invalid UTF-8 reads as U+FFFD, one unit per bad byte sequence.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace base {

// "Not found", as a range's location.
inline constexpr size_t kNotFound = static_cast<size_t>(-1);

// A range of UTF-16 code units.
struct Range {
  size_t location = 0;
  size_t length = 0;

  size_t end() const { return location + length; }
  bool found() const { return location != kNotFound; }
  bool operator==(const Range&) const = default;
};

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// The number of UTF-16 code units of the text ("😀" is 2, "中" is 1).
size_t utf16Length(std::string_view utf8);

// The part of the text in the UTF-16 range, clamped to the text. A range that cuts a surrogate pair
// keeps the lone half, which becomes U+FFFD in UTF-8.
std::string utf16Substring(std::string_view text, Range range);
// The text with the UTF-16 range (clamped to the text) replaced.
std::string replacingUtf16Range(std::string_view text, Range range, std::string_view replacement);
// The UTF-16 range of the first occurrence of needle at or after `from` (a UTF-16 offset), or
// {kNotFound, 0}. An empty needle is never found.
Range utf16RangeOf(std::string_view text, std::string_view needle, size_t from = 0);

// Which characters trimming removes, as the platform's character sets define them.
enum class CharacterSet {
  // Space separators (Unicode category Zs, including U+00A0 and U+3000) and tab.
  Whitespace,
  // U+000A to U+000D, U+0085, line and paragraph separators.
  Newline,
  // All separators (Z*), U+0009 to U+000D and U+0085.
  WhitespaceAndNewline,
};
bool isMember(CharacterSet set, char32_t c);
// The text without leading and trailing characters of the set.
std::string trimming(std::string_view text, CharacterSet set = CharacterSet::WhitespaceAndNewline);

std::string replacingAll(std::string_view text, std::string_view from, std::string_view to);
// Pieces between separators; an empty text gives one empty piece, as the platform does.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);

// One argument of format(): a text, an integer or a floating-point number.
class FormatArg {
 public:
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(const std::string& text) : value_(text) {}
  FormatArg(const char* text) : value_(text ? std::string(text) : std::string("(null)")) {}
  template <typename T, typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
  FormatArg(T number) {
    if constexpr (std::is_signed_v<T>) value_ = static_cast<int64_t>(number);
    else value_ = static_cast<uint64_t>(number);
  }
  FormatArg(bool flag) : value_(int64_t(flag ? 1 : 0)) {}
  FormatArg(double number) : value_(number) {}
  FormatArg(float number) : value_(static_cast<double>(number)) {}

  using Storage = std::variant<std::string, int64_t, uint64_t, double>;
  const Storage& value() const { return value_; }

 private:
  Storage value_;
};

// printf-style formatting with the platform's conversions: %@ (a text; a number prints as its
// description), %d %i %u %x %X %o with the length modifiers hh h l ll q z t j, %f %F %e %E %g %G
// (%.f rounds halves to even), %s, %c, %%, flags "-+ 0#", width, precision and positional
// arguments (%1$@). A number given for a text conversion, or the other way round, is converted
// rather than misread; a missing argument prints as nothing.
std::string formatArgs(std::string_view format, const std::vector<FormatArg>& args);

template <typename... Args>
std::string format(std::string_view fmt, const Args&... args) {
  return formatArgs(fmt, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace base

/*
 * Converts between UTF-8 and UTF-16 and lets callers measure, cut, search and replace UTF-8 text
 * by UTF-16 unit offsets, each done by converting the whole text to a u16string first. Malformed
 * UTF-8 is decoded one byte at a time into U+FFFD and unpaired surrogates are written back as
 * U+FFFD, so output is always well-formed UTF-8. Trimming tests each code point against sets built
 * from ICU character types; split, join and replacingAll work on raw bytes. formatArgs parses
 * printf-style directives, including %@ and n$ positions, picks a FormatArg for each, and hands
 * numbers and strings to snprintf through a rebuilt directive.
 */
#include "platform/base/Strings.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/base/Value.h"

namespace base {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and moves past it. A malformed sequence gives U+FFFD and skips
// its valid prefix, so every byte is consumed exactly once.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  // Cast to unsigned char so bytes at or above 0x80 compare as large values even where char is
  // signed.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  char32_t min;
  // Leads C0 and C1 could only spell overlong ASCII, so they fall to the replacement branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The bad byte is not consumed, so it starts the next decode: "\xE2\x82A" gives U+FFFD then
    // 'A'.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte(i) & 0x3F);
    ++i;
  }
  // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF and
  // surrogate code points.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  // Lone surrogates from unpaired UTF-16 halves become U+FFFD.
  if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// start never exceeds length, so length - start cannot underflow: {5, 10} on length 7 gives {5,
// 2}, and {9, 1} gives {7, 0}.
Range clamp(Range range, size_t length) {
  const size_t start = std::min(range.location, length);
  const size_t count = std::min(range.length, length - start);
  return {start, count};
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  // Each UTF-8 byte yields at most one UTF-16 unit, so this is an upper bound.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = nextCodePoint(utf8, i);
    if (cp >= 0x10000) {
      // U+1F600: 0xF600 >> 10 is 0x3D, giving D83D; 0xF600 & 0x3FF is 0x200, giving DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    // A high surrogate joins only a low one right after it; any other half is passed on alone and
    // becomes U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    }
    appendUtf8(out, cp);
  }
  return out;
}

size_t utf16Length(std::string_view utf8) {
  size_t length = 0;
  // Counts exactly as toUtf16 does, one or two units per code point, without building the string.
  for (size_t i = 0; i < utf8.size();) length += nextCodePoint(utf8, i) >= 0x10000 ? 2 : 1;
  return length;
}

std::string utf16Substring(std::string_view text, Range range) {
  // A range that splits a surrogate pair leaves a lone half, which comes back as U+FFFD.
  const std::u16string units = toUtf16(text);
  const Range r = clamp(range, units.size());
  return toUtf8(std::u16string_view(units).substr(r.location, r.length));
}

std::string replacingUtf16Range(std::string_view text, Range range, std::string_view replacement) {
  std::u16string units = toUtf16(text);
  const Range r = clamp(range, units.size());
  units.replace(r.location, r.length, toUtf16(replacement));
  return toUtf8(units);
}

Range utf16RangeOf(std::string_view text, std::string_view needle, size_t from) {
  // An empty needle is never found.
  if (needle.empty()) return {kNotFound, 0};
  const std::u16string units = toUtf16(text);
  const std::u16string wanted = toUtf16(needle);
  // from equal to the length is allowed and simply finds nothing for a non-empty needle.
  if (from > units.size()) return {kNotFound, 0};
  const size_t at = units.find(wanted, from);
  if (at == std::u16string::npos) return {kNotFound, 0};
  return {at, wanted.size()};
}

bool isMember(CharacterSet set, char32_t c) {
  const bool newline = (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
  const int8_t type = u_charType(static_cast<UChar32>(c));
  switch (set) {
    case CharacterSet::Whitespace:
      // Tab or any Zs space separator, such as U+0020 and U+00A0; newlines are not included.
      return c == 0x09 || type == U_SPACE_SEPARATOR;
    case CharacterSet::Newline:
      return newline;
    case CharacterSet::WhitespaceAndNewline:
      return newline || c == 0x09 || type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR ||
             type == U_PARAGRAPH_SEPARATOR;
  }
  return false;
}

// begin moves past each leading member; end ends up just past the last non-member, so text made
// only of members gives an empty result.
std::string trimming(std::string_view text, CharacterSet set) {
  size_t begin = 0;
  for (size_t i = 0; i < text.size();) {
    if (!isMember(set, nextCodePoint(text, i))) break;
    begin = i;
  }
  size_t end = begin;
  for (size_t i = begin; i < text.size();) {
    if (!isMember(set, nextCodePoint(text, i))) end = i;
  }
  return std::string(text.substr(begin, end - begin));
}

std::string replacingAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern returns the text unchanged rather than matching at every position.
  if (from.empty()) return std::string(text);
  std::string out;
  size_t pos = 0;
  while (true) {
    const size_t at = text.find(from, pos);
    if (at == std::string_view::npos) break;
    out.append(text.substr(pos, at - pos));
    out.append(to);
    // Matches are non-overlapping, left to right: replacing "aa" with "b" in "aaa" gives "ba".
    pos = at + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // Otherwise n separators give n + 1 pieces, empty ones included: ",a," split on "," gives "",
  // "a", "".
  if (separator.empty()) return {std::string(text)};
  size_t pos = 0;
  while (true) {
    const size_t at = text.find(separator, pos);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(text.substr(pos, at - pos));
    pos = at + separator.size();
  }
  pieces.emplace_back(text.substr(pos));
  return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) out.append(separator);
    out.append(pieces[i]);
  }
  return out;
}

// ---- format ----

namespace {

struct Directive {
  std::string flags;
  std::optional<int> width;
  std::optional<int> precision;
  std::string length;  // "", "hh", "h", "l", "ll", "q", "z", "t", "j", "L"
  char conversion = 0;
};

int64_t asSigned(const FormatArg::Storage& v) {
  if (auto p = std::get_if<int64_t>(&v)) return *p;
  if (auto p = std::get_if<uint64_t>(&v)) return static_cast<int64_t>(*p);
  if (auto p = std::get_if<double>(&v)) {
    // NaN maps to 0; other doubles are clamped to ±9.2e18, inside the int64 range, so the cast
    // stays defined.
    if (std::isnan(*p)) return 0;
    return static_cast<int64_t>(std::clamp(*p, -9.2e18, 9.2e18));
  }
  return parseInt(std::get<std::string>(v));
}

double asDouble(const FormatArg::Storage& v) {
  if (auto p = std::get_if<int64_t>(&v)) return static_cast<double>(*p);
  if (auto p = std::get_if<uint64_t>(&v)) return static_cast<double>(*p);
  if (auto p = std::get_if<double>(&v)) return *p;
  return parseDouble(std::get<std::string>(v));
}

std::string asText(const FormatArg::Storage& v) {
  if (auto p = std::get_if<std::string>(&v)) return *p;
  if (auto p = std::get_if<int64_t>(&v)) return std::to_string(*p);
  if (auto p = std::get_if<uint64_t>(&v)) return std::to_string(*p);
  return numberText(std::get<double>(v));
}

// Integers are cut to the width their length modifier names, as the platform reads its varargs.
int64_t narrowSigned(int64_t v, const std::string& length) {
  // No modifier means int: 300 under "hh" gives 44; "l", "ll" and "L" keep all 64 bits.
  if (length == "hh") return static_cast<signed char>(v);
  if (length == "h") return static_cast<int16_t>(v);
  if (length.empty()) return static_cast<int32_t>(v);
  return v;
}

uint64_t narrowUnsigned(int64_t v, const std::string& length) {
  if (length == "hh") return static_cast<unsigned char>(v);
  if (length == "h") return static_cast<uint16_t>(v);
  // -1 with no modifier gives 4294967295.
  if (length.empty()) return static_cast<uint32_t>(v);
  return static_cast<uint64_t>(v);
}

// Rebuilds a C directive with the length that matches the type actually passed: every integer goes
// to snprintf as long long under "ll".
std::string printfDirective(const Directive& directive, const char* length, char conversion) {
  std::string s = "%" + directive.flags;
  if (directive.width) s += std::to_string(*directive.width);
  if (directive.precision) s += "." + std::to_string(*directive.precision);
  s += length;
  s += conversion;
  return s;
}

template <typename T>
std::string cformat(const std::string& directive, T value) {
  char buffer[128];
  // snprintf returns the full length needed, so longer output is formatted a second time into a
  // buffer sized for it plus the terminator, which resize then drops.
  int n = std::snprintf(buffer, sizeof buffer, directive.c_str(), value);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, n);
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), directive.c_str(), value);
  big.resize(n);
  return big;
}

std::string convert(const Directive& directive, const FormatArg::Storage& v) {
  switch (directive.conversion) {
    case '@':
      // %@ takes no width or precision.
      return asText(v);
    case 'd':
    case 'i':
      return cformat(printfDirective(directive, "ll", 'd'),
                     static_cast<long long>(narrowSigned(asSigned(v), directive.length)));
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      return cformat(printfDirective(directive, "ll", directive.conversion),
                     static_cast<unsigned long long>(narrowUnsigned(asSigned(v), directive.length)));
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      return cformat(printfDirective(directive, "", directive.conversion), asDouble(v));
    case 's':
      return cformat(printfDirective(directive, "", 's'), asText(v).c_str());
    case 'c':
    case 'C': {
      std::string out;
      const int64_t code = asSigned(v);
      // Zero, negative or above U+10FFFF prints nothing; width and precision are ignored here.
      if (code > 0 && code <= 0x10FFFF) appendUtf8(out, static_cast<char32_t>(code));
      return out;
    }
    default:
      // Unreachable from formatArgs, which filters conversions first.
      return {};
  }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at `i`; nullopt when there is none.
std::optional<int> readNumber(std::string_view f, size_t& i) {
  if (i >= f.size() || !isDigit(f[i])) return std::nullopt;
  int n = 0;
  while (i < f.size() && isDigit(f[i])) {
    // Capped at 100000 so a long digit run cannot overflow int.
    n = std::min(n * 10 + (f[i] - '0'), 100000);
    ++i;
  }
  return n;
}

}  // namespace

std::string formatArgs(std::string_view f, const std::vector<FormatArg>& args) {
  std::string out;
  size_t next = 0;
  const auto argument = [&](std::optional<int> position) -> const FormatArg::Storage* {
    // n$ takes argument n - 1 and leaves the sequential counter alone; a missing argument gives
    // nullptr, and the conversion then prints nothing.
    const size_t index = position ? static_cast<size_t>(*position - 1) : next++;
    return index < args.size() ? &args[index].value() : nullptr;
  };
  for (size_t i = 0; i < f.size();) {
    if (f[i] != '%') {
      const size_t at = f.find('%', i);
      const size_t end = at == std::string_view::npos ? f.size() : at;
      out.append(f.substr(i, end - i));
      i = end;
      continue;
    }
    const size_t start = i++;
    // "%%" prints one '%'.
    if (i < f.size() && f[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    Directive directive;
    std::optional<int> position;
    {
      size_t j = i;
      auto n = readNumber(f, j);
      // Only digits above zero followed by '$' are a position; "%5s" leaves i unmoved, so 5 is
      // read again below as the width.
      if (n && *n > 0 && j < f.size() && f[j] == '$') {
        position = n;
        i = j + 1;
      }
    }
    while (i < f.size() && std::string_view("-+ 0#'").find(f[i]) != std::string_view::npos) {
      // The apostrophe flag is accepted but dropped from the rebuilt directive.
      if (f[i] != '\'') directive.flags += f[i];
      ++i;
    }
    if (i < f.size() && f[i] == '*') {
      ++i;
      // '*' always takes the next sequential argument, even in a positional directive; a negative
      // value is written as "-digits", which printf reads as left justification.
      if (auto a = argument(std::nullopt)) directive.width = static_cast<int>(asSigned(*a));
    } else {
      directive.width = readNumber(f, i);
    }
    if (i < f.size() && f[i] == '.') {
      ++i;
      if (i < f.size() && f[i] == '*') {
        ++i;
        if (auto a = argument(std::nullopt)) directive.precision = static_cast<int>(asSigned(*a));
      } else {
        // A '.' with no digits means precision 0, as in printf.
        directive.precision = readNumber(f, i).value_or(0);
      }
    }
    // "hh" and "ll" come before "h" and "l" so the longer modifier wins.
    for (const char* length : {"hh", "ll", "h", "l", "q", "z", "t", "j", "L"}) {
      if (f.substr(i).starts_with(length)) {
        directive.length = length;
        i += directive.length.size();
        break;
      }
    }
    if (i >= f.size()) {
      // "50%" and "%5" at the end of the format come out unchanged.
      out.append(f.substr(start));  // an unfinished conversion prints as written
      break;
    }
    directive.conversion = f[i++];
    if (std::string_view("@diuxXofFeEgGaAscC").find(directive.conversion) == std::string_view::npos) {
      // An unknown conversion such as "%k" prints as written, though a '*' before it has already
      // taken its argument.
      out.append(f.substr(start, i - start));
      continue;
    }
    // These modifiers name 64-bit types here, so narrowing keeps every bit.
    if (directive.length == "q" || directive.length == "z" || directive.length == "t" || directive.length == "j")
      directive.length = "ll";
    if (const auto* a = argument(position)) out += convert(directive, *a);
  }
  return out;
}

}  // namespace base

#include "features/shared/VQCountText.h"

#include <cctype>
#include <string_view>

namespace VQCountText {
namespace {

// A decimal number as a sign and the digits of its magnitude, without leading zeros ("" is zero).
struct Decimal {
  bool negative = false;
  std::string digits;
};

// Leading white space, an optional sign, then as many digits as there are ("12abc" is 12, "abc" 0).
Decimal read(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  Decimal number;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    number.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  size_t end = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  size_t start = 0;
  while (start < end && text[start] == '0') ++start;
  number.digits = std::string(text.substr(start, end - start));
  if (number.digits.empty()) number.negative = false;
  return number;
}

int compareMagnitudes(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

std::string addMagnitudes(const std::string& a, const std::string& b) {
  // Written from the last digit on, then turned round: one pass however long a lying count is.
  std::string sum;
  int carry = 0;
  for (size_t i = 0; i < a.size() || i < b.size() || carry; ++i) {
    int digit = carry;
    if (i < a.size()) digit += a[a.size() - 1 - i] - '0';
    if (i < b.size()) digit += b[b.size() - 1 - i] - '0';
    sum.push_back(static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  return std::string(sum.rbegin(), sum.rend());
}

// a - b for a >= b, without leading zeros.
std::string subtractMagnitudes(const std::string& a, const std::string& b) {
  std::string difference(a.size(), '0');
  int borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int digit = a[a.size() - 1 - i] - '0' - borrow;
    if (i < b.size()) digit -= b[b.size() - 1 - i] - '0';
    borrow = digit < 0 ? 1 : 0;
    difference[a.size() - 1 - i] = static_cast<char>('0' + digit + borrow * 10);
  }
  const size_t first = difference.find_first_not_of('0');
  return first == std::string::npos ? std::string() : difference.substr(first);
}

Decimal plus(const Decimal& a, const Decimal& b) {
  if (a.negative == b.negative) return {a.negative, addMagnitudes(a.digits, b.digits)};
  const int order = compareMagnitudes(a.digits, b.digits);
  if (order == 0) return {};
  return order > 0 ? Decimal{a.negative, subtractMagnitudes(a.digits, b.digits)}
                   : Decimal{b.negative, subtractMagnitudes(b.digits, a.digits)};
}

}  // namespace

std::string stepped(const std::optional<std::string>& text, int64_t step) {
  const Decimal value = read(text.value_or(""));
  // The step's magnitude as unsigned, so that the most negative step has one too.
  const uint64_t magnitude = step < 0 ? 0 - static_cast<uint64_t>(step) : static_cast<uint64_t>(step);
  Decimal moved = plus(value, Decimal{step < 0, magnitude == 0 ? std::string() : std::to_string(magnitude)});
  if (moved.digits.empty() || (!value.negative && moved.negative)) return "0";
  return (moved.negative ? "-" : "") + moved.digits;
}

}  // namespace VQCountText

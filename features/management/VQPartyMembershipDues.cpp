/*
 * Computes dues in exact integers. readSalary turns the typed text into units and a decimal scale,
 * rateFor picks the bracket by comparing those units with the bound scaled by the same power of
 * ten and by the months, and duesInCents divides once, rounding up to whole cents. The 128-bit
 * intermediates hold the products of an 18-digit salary with the rate, scale and months without
 * loss. duesText runs the steps in order and formats the cents as yuan with two decimals.
 */
#include "features/management/VQPartyMembershipDues.h"

#include <cctype>


namespace VQPartyMembershipDues {

namespace {

using Wide = unsigned __int128;

// With a scale from readSalary the exponent is at most kMaxFractionDigits, so the result is at
// most 10^6.
uint64_t powerOfTen(int exponent) {
  uint64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

// The rate in thousandths for the monthly salary; brackets include their upper bound. The bound is
// compared with the salary as typed, so a twelfth is never rounded before it is placed.
struct Bracket {
  uint64_t upToYuan;  // 0: no upper bound
  uint64_t perMille;
};

// Employed: up to 3000 yuan 0.5%, up to 5000 1%, up to 10000 1.5%, above that 2%. Retired: up to
// 5000 0.5%, above that 1%.
constexpr Bracket kEmployedBrackets[] = {{3000, 5}, {5000, 10}, {10000, 15}, {0, 20}};
constexpr Bracket kRetiredBrackets[] = {{5000, 5}, {0, 10}};

template <size_t N>
uint64_t rateFor(const Bracket (&brackets)[N], const Salary& salary, uint64_t months) {
  for (const Bracket& bracket : brackets) {
    if (bracket.upToYuan == 0) return bracket.perMille;
    // The bound is multiplied by months instead of dividing the salary by 12. Example: 36000.00
    // yearly (units 3600000, scale 2) against 3000 gives 3000×100×12 = 3600000, so it falls
    // exactly on the edge and takes 5‰.
    const Wide bound = Wide(bracket.upToYuan) * powerOfTen(salary.scale) * months;
    if (Wide(salary.units) <= bound) return bracket.perMille;
  }
  // Both tables end with an unbounded entry, which returns first.
  return brackets[N - 1].perMille;
}

}  // namespace

std::optional<Salary> readSalary(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  Salary salary;
  int wholeDigits = 0;
  bool seenPoint = false;
  bool nonZero = false;
  bool finerFraction = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    // A text of zeros only, such as "-0.00", stays non-negative and reads as 0.
    nonZero = nonZero || c != '0';
    if (seenPoint) {
      // Digits past the sixth fraction digit are not added to units; any non-zero one marks the
      // fraction as finer than kept.
      if (salary.scale == kMaxFractionDigits) {
        finerFraction = finerFraction || c != '0';
        continue;
      }
      ++salary.scale;
    } else if (salary.units > 0 || c != '0') {
      if (++wholeDigits > kMaxWholeDigits) return std::nullopt;
    }
    // All kept digits build one integer: "3001.50" gives units 300150, scale 2.
    salary.units = salary.units * 10 + static_cast<uint64_t>(c - '0');
  }
  if (negative && nonZero) return std::nullopt;
  // Raising the last kept digit by one: "1.0000001" becomes units 1000001, scale 6.
  if (finerFraction) salary.units += 1;
  return salary;
}

std::optional<uint64_t> duesInCents(int type, int method, const Salary& salary) {
  // Any method other than kYearly counts as monthly.
  const uint64_t months = method == kYearly ? 12 : 1;
  uint64_t perMille = 0;
  if (type == kEmployed) {
    perMille = rateFor(kEmployedBrackets, salary, months);
  } else if (type == kRetired) {
    perMille = rateFor(kRetiredBrackets, salary, months);
  } else {
    return std::nullopt;
  }
  // cents = units / 10^scale / months × perMille / 1000 × 100, raised to the next whole cent.
  const Wide numerator = Wide(salary.units) * perMille;
  // The "× 100 / 1000" of the formula becomes a single divisor of 10. Example: 3001.00 monthly
  // employed gives 10‰, numerator 300100×10 = 3001000, denominator 100×1×10 = 1000, so 3001 cents.
  const Wide denominator = Wide(powerOfTen(salary.scale)) * months * 10;
  return static_cast<uint64_t>((numerator + denominator - 1) / denominator);
}

std::string duesText(int type, int method, std::string_view salaryText) {
  // Farmers and students get fixed texts and their salary text is never read.
  if (type == kFarmer) return kFarmerDues;
  if (type == kStudent) return kStudentDues;
  if (type != kEmployed && type != kRetired) return {};
  const auto salary = readSalary(salaryText);
  if (!salary) return {};
  const auto cents = duesInCents(type, method, *salary);
  if (!cents) return {};
  // Cents below ten get a leading zero: 3001 gives "30.01", 5 gives "0.05".
  const uint64_t fraction = *cents % 100;
  return std::to_string(*cents / 100) + "." + (fraction < 10 ? "0" : "") + std::to_string(fraction) + "元";
}

}  // namespace VQPartyMembershipDues

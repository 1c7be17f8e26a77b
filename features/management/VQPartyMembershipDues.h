#pragma once
// The monthly membership dues, computed the way a treasurer does by hand: the salary as typed is an
// exact decimal, the monthly salary of a yearly one is a twelfth of it, the bracket's rate applies to
// that, and any fraction of a cent is raised to the next cent. No binary floating point touches the
// money, so 3001.00 at 1% is 30.01 and never 30.02.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VQPartyMembershipDues {

// Member types and salary methods, as the calculator's choices name them by "id".
enum MemberType { kEmployed = 1, kRetired = 2, kFarmer = 3, kStudent = 4 };
enum SalaryMethod { kMonthly = 1, kYearly = 2 };

inline constexpr const char* kFarmerDues = "0.20元-1元";
inline constexpr const char* kStudentDues = "0.20元";

// A non-negative amount: units / 10^scale.
struct Salary {
  uint64_t units = 0;
  int scale = 0;
};

// The largest salary taken, in whole yuan digits, and the finest fraction; beyond them the text is no
// salary anyone has and the arithmetic could no longer be exact.
inline constexpr int kMaxWholeDigits = 12;
inline constexpr int kMaxFractionDigits = 6;

// The salary a text starts with, read as a number is read from text: blanks skipped, an optional
// sign, then digits with at most one decimal point as far as they go; whatever follows is ignored,
// and a text that does not start with a number reads as 0. Fraction digits beyond the finest kept
// still raise the last one kept, so the dues round up as they would for the whole fraction. None
// for a negative salary (it would owe negative dues) or one beyond the largest taken.
std::optional<Salary> readSalary(std::string_view text);

// The dues in whole cents for a salaried member (employed or retired); none for the other types.
std::optional<uint64_t> duesInCents(int type, int method, const Salary& salary);

// The text shown: "%.2f元" of the salaried dues, the fixed texts of farmers and students, the empty
// text for an unknown type or a salary that cannot be read.
std::string duesText(int type, int method, std::string_view salaryText);

}  // namespace VQPartyMembershipDues

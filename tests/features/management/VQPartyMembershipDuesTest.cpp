// The dues as a person computes them by hand: the bracket bounds belong to the lower bracket, a
// yearly salary is a twelfth a month, and fractions of a cent go up to the next cent, exactly.
#include <gtest/gtest.h>

#include "features/management/VQPartyMembershipDues.h"

namespace Dues = VQPartyMembershipDues;

namespace {

struct Case {
  int type;
  int method;
  const char* salary;
  const char* dues;
};

}  // namespace

TEST(PartyMembershipDuesTest, EveryBracketBoundaryComesOutToTheCent) {
  const Case cases[] = {
      // Employed members: 0.5% up to 3000, 1% to 5000, 1.5% to 10000, 2% above.
      {Dues::kEmployed, Dues::kMonthly, "0", "0.00元"},
      {Dues::kEmployed, Dues::kMonthly, "2999.99", "15.00元"},
      {Dues::kEmployed, Dues::kMonthly, "3000", "15.00元"},
      {Dues::kEmployed, Dues::kMonthly, "3000.01", "30.01元"},
      {Dues::kEmployed, Dues::kMonthly, "3001.00", "30.01元"},
      {Dues::kEmployed, Dues::kMonthly, "5000", "50.00元"},
      {Dues::kEmployed, Dues::kMonthly, "5000.01", "75.01元"},
      {Dues::kEmployed, Dues::kMonthly, "10000", "150.00元"},
      {Dues::kEmployed, Dues::kMonthly, "10000.01", "200.01元"},
      {Dues::kEmployed, Dues::kMonthly, "12345.67", "246.92元"},
      // Yearly salaries are placed by their twelfth, without rounding the twelfth first.
      {Dues::kEmployed, Dues::kYearly, "36000", "15.00元"},
      {Dues::kEmployed, Dues::kYearly, "36000.12", "30.01元"},
      {Dues::kEmployed, Dues::kYearly, "36012", "30.01元"},
      {Dues::kEmployed, Dues::kYearly, "60000", "50.00元"},
      {Dues::kEmployed, Dues::kYearly, "120000", "150.00元"},
      {Dues::kEmployed, Dues::kYearly, "100000", "125.00元"},
      {Dues::kEmployed, Dues::kYearly, "50000", "41.67元"},
      {Dues::kEmployed, Dues::kYearly, "40000", "33.34元"},
      // Retired members: 0.5% up to 5000, 1% above.
      {Dues::kRetired, Dues::kMonthly, "5000", "25.00元"},
      {Dues::kRetired, Dues::kMonthly, "5000.01", "50.01元"},
      {Dues::kRetired, Dues::kMonthly, "5001", "50.01元"},
      {Dues::kRetired, Dues::kMonthly, "123.45", "0.62元"},
      {Dues::kRetired, Dues::kYearly, "60000", "25.00元"},
      {Dues::kRetired, Dues::kYearly, "60012", "50.01元"},
      // Farmers and students pay fixed dues whatever the salary; unknown types get nothing.
      {Dues::kFarmer, 0, "", "0.20元-1元"},
      {Dues::kStudent, 0, "", "0.20元"},
      {5, Dues::kMonthly, "3000", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dues::duesText(c.type, c.method, c.salary), c.dues)
        << "type " << c.type << " method " << c.method << " salary " << c.salary;
  }
}

TEST(PartyMembershipDuesTest, ASalaryIsReadAsFarAsItIsANumber) {
  // Employed, monthly: what follows the leading number is ignored, no number reads as 0, and a
  // fraction finer than kept still raises the dues to the next cent.
  const std::pair<const char*, const char*> cases[] = {
      {"abc", "0.00元"},        {"", "0.00元"},           {".", "0.00元"},         {"3000abc", "15.00元"},
      {"3001.00元", "30.01元"}, {" 3001.00 ", "30.01元"}, {"3.000.1", "0.02元"},   {"3 000", "0.02元"},
      {"1e3", "0.01元"},        {"+5", "0.03元"},         {"-0", "0.00元"},        {"0.0000001", "0.01元"},
      {"3000.0000001", "30.01元"}, {"999999999999.999999", "20000000000.00元"},
  };
  for (const auto& [text, dues] : cases) {
    EXPECT_EQ(Dues::duesText(Dues::kEmployed, Dues::kMonthly, text), dues) << text;
  }
  // Negative dues and sums beyond exact arithmetic are not computed.
  for (const char* text : {"-1", "-0.01", " -5000", "1234567890123"}) {
    EXPECT_FALSE(Dues::readSalary(text)) << text;
    EXPECT_EQ(Dues::duesText(Dues::kEmployed, Dues::kMonthly, text), "") << text;
  }
}

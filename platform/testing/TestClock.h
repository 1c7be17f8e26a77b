#pragma once
// The instant every test process starts at on the manual clock (2026-01-05 08:00:00 UTC, a Monday).
namespace testing_support {
constexpr double kTestEpoch = 1767600000.0;
}

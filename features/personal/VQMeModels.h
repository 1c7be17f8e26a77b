#pragma once
// The me page's records: the points answer of "User/GetUserCredit" and the header's texts with their
// measured heights, and the two readings of the points answer the header needs (the bar's fill and
// the level badge's picture), which refuse what the server should never have sent.
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQScoresAndLevelModel {
  std::string level;      // "level"
  std::string scores;     // "gain"
  std::string fullMarks;  // "full"

  static const base::KeyTable<VQScoresAndLevelModel>& keyTable();
  bool operator==(const VQScoresAndLevelModel& other) const { return keyTable().equal(*this, other); }
};

struct VQUserInfoHeaderModel {
  std::string userId;
  std::string gender;
  std::string avatar;
  std::string name;
  std::string unitName;
  std::string branceName;
  double nameLabelHeight = 0;
  double unitLabelHeight = 0;
  double branchLabelHeight = 0;
  double headerHeight = 0;
};

namespace VQMePoints {

// The full bar's width in points.
inline constexpr double kBarWidth = 175;
// The highest level that has a badge picture ("Me_lv1" .. "Me_lv10").
inline constexpr int kHighestLevel = 10;

// scores ÷ fullMarks × 175 in single precision, each text read as the number it starts with ("120分"
// is 120, a text without one 0), held within the bar; none when the full marks are not above 0 (no
// fraction to show).
std::optional<double> barWidth(const std::string& scores, const std::string& fullMarks);
// "Me_lv<n>" for a level that is a whole number from 1 to kHighestLevel written plainly in decimal;
// none for anything else, so a server text never becomes part of a resource name.
std::optional<std::string> levelBadgeName(const std::string& level);

}  // namespace VQMePoints

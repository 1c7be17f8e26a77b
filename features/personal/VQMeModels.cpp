/*
 * Maps the points answer's keys and turns its texts into the header's bar width and badge name,
 * refusing values that cannot be drawn.
 */
#include "features/personal/VQMeModels.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/Value.h"

const base::KeyTable<VQScoresAndLevelModel>& VQScoresAndLevelModel::keyTable() {
  // Maps the answer's "level", "gain" and "full" to the fields, and `operator==` compares through
  // this same table.
  static const base::KeyTable<VQScoresAndLevelModel> table{
      {"level", &VQScoresAndLevelModel::level},
      {"gain", &VQScoresAndLevelModel::scores},
      {"full", &VQScoresAndLevelModel::fullMarks},
  };
  return table;
}

namespace VQMePoints {

namespace {

// The number a text starts with, read in single precision as the server's figures are ("120分" is
// 120, "分" is 0); none for one too large to draw.
std::optional<float> leadingNumber(const std::string& text) {
  const float value = base::floatValue(base::Value(text));
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> barWidth(const std::string& scores, const std::string& fullMarks) {
  const auto gained = leadingNumber(scores);
  const auto full = leadingNumber(fullMarks);
  // A full mark that is 0, negative or unreadable gives no width; for example "50" and "200" give
  // 0.25 × 175 = 43.75.
  if (!gained || !full || *full <= 0.0f) return std::nullopt;
  const float width = *gained / *full * static_cast<float>(kBarWidth);
  // Keeps the width inside the bar: "300" of "200" gives 262.5, which becomes 175, and a negative
  // score becomes 0.
  return std::clamp(static_cast<double>(width), 0.0, kBarWidth);
}

std::optional<std::string> levelBadgeName(const std::string& level) {
  // Turns away "", any text of three or more characters such as "100", and leading zeros such as
  // "05".
  if (level.empty() || level.size() > 2 || level.front() == '0') return std::nullopt;
  int value = 0;
  auto [stop, error] = std::from_chars(level.data(), level.data() + level.size(), value);
  // `from_chars` must read the whole text, so "-1" fails the range check and "11" is above the top
  // level; "3" gives "Me_lv3".
  if (error != std::errc() || stop != level.data() + level.size() || value < 1 || value > kHighestLevel)
    return std::nullopt;
  return "Me_lv" + level;
}

}  // namespace VQMePoints

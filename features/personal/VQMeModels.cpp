#include "features/personal/VQMeModels.h"

#include <algorithm>
#include <charconv>
#include <cmath>

const base::KeyTable<VQScoresAndLevelModel>& VQScoresAndLevelModel::keyTable() {
  static const base::KeyTable<VQScoresAndLevelModel> table{
      {"level", &VQScoresAndLevelModel::level},
      {"gain", &VQScoresAndLevelModel::scores},
      {"full", &VQScoresAndLevelModel::fullMarks},
  };
  return table;
}

namespace VQMePoints {

namespace {

std::optional<float> plainNumber(const std::string& text) {
  float value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> barWidth(const std::string& scores, const std::string& fullMarks) {
  const auto gained = plainNumber(scores);
  const auto full = plainNumber(fullMarks);
  if (!gained || !full || *full <= 0.0f) return std::nullopt;
  const float width = *gained / *full * static_cast<float>(kBarWidth);
  return std::clamp(static_cast<double>(width), 0.0, kBarWidth);
}

std::optional<std::string> levelBadgeName(const std::string& level) {
  if (level.empty() || level.size() > 2 || level.front() == '0') return std::nullopt;
  int value = 0;
  auto [stop, error] = std::from_chars(level.data(), level.data() + level.size(), value);
  if (error != std::errc() || stop != level.data() + level.size() || value < 1 || value > kHighestLevel)
    return std::nullopt;
  return "Me_lv" + level;
}

}  // namespace VQMePoints

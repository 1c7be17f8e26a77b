#pragma once
// The two display settings other screens consult: the short-video autoplay choice and the font-size
// scale with the text sizes it gives. Nothing is cached: every read goes to the user-defaults store.
#include <cstdint>

class VQApplicationConfigHelper {
 public:
  // The short-video autoplay settings.
  static constexpr uint64_t kAutoplayMobileAndWiFi = 0;  // "移动网络 和 Wi-Fi"
  static constexpr uint64_t kAutoplayWiFiOnly = 1;       // "仅 Wi-Fi", also a setting never chosen
  static constexpr uint64_t kAutoplayOff = 2;            // "关闭"

  static VQApplicationConfigHelper& shareApplicationConfig();

  // Stored as the setting plus 1, so that a stored 0 and a missing value both read as Wi-Fi only.
  uint64_t shortVideoAutoplay() const;
  void setShortVideoAutoplay(uint64_t shortVideoAutoplay);

  // The stored scale, or 1 when none was chosen (stored 0).
  static float fontSizeScale();
  // 17, 15, 12 and 19 points times the stored scale, in single precision.
  static float titleFontSize();
  static float contentFontSize();
  static float subtitleFontSize();
  static float simpleCellFontSize();

 private:
  VQApplicationConfigHelper() = default;
};

/*
 * Reads and writes the autoplay choice and the font-size scale in user defaults, and works out the
 * text sizes from the scale on each call.
 */
#include "core/store/VQApplicationConfigHelper.h"

#include "core/store/VQUserDefaultsHelper.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "platform/base/UserDefaults.h"

namespace {

float scaled(float baseSize) {
  const float scale = base::UserDefaults::standard().floatForKey(VQUserDefaultsKeys::kSystemFontSizeScale);
  // A scale of 0, as when none was ever stored, leaves the size as given. With 1.2 stored, the
  // title's 17 becomes 20.4.
  return scale == 0.0f ? baseSize : baseSize * scale;
}

}  // namespace

VQApplicationConfigHelper& VQApplicationConfigHelper::shareApplicationConfig() {
  static VQApplicationConfigHelper instance;
  return instance;
}

uint64_t VQApplicationConfigHelper::shortVideoAutoplay() const {
  const auto stored = VQUserDefaultsHelper::valueWithKey(VQUserDefaultsKeys::kShortVideoAutoplay);
  // Only a positive number is a stored choice; anything else (absent, 0, a stray negative or text)
  // reads as the default rather than wrapping round to a huge setting.
  const int64_t value = stored ? base::intValue(*stored) : 0;
  // Stored values 1, 2 and 3 read as settings 0, 1 and 2; for example, stored 3 gives 2, which is
  // off.
  return value > 0 ? static_cast<uint64_t>(value) - 1 : kAutoplayWiFiOnly;
}

void VQApplicationConfigHelper::setShortVideoAutoplay(uint64_t shortVideoAutoplay) {
  VQUserDefaultsHelper::saveValue(base::Value(shortVideoAutoplay + 1), VQUserDefaultsKeys::kShortVideoAutoplay);
}

float VQApplicationConfigHelper::fontSizeScale() {
  const float scale = base::UserDefaults::standard().floatForKey(VQUserDefaultsKeys::kSystemFontSizeScale);
  return scale == 0.0f ? 1.0f : scale;
}

float VQApplicationConfigHelper::titleFontSize() { return scaled(17.0f); }
float VQApplicationConfigHelper::contentFontSize() { return scaled(15.0f); }
float VQApplicationConfigHelper::subtitleFontSize() { return scaled(12.0f); }
float VQApplicationConfigHelper::simpleCellFontSize() { return scaled(19.0f); }

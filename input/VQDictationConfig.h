#pragma once
// The process-wide choice of dictation language and accent: Mandarin Chinese at every launch, changed
// by the dictation panel's language choice, never stored.
#include <string>

class VQDictationConfig {
 public:
  static VQDictationConfig& sharedInstance();

  static std::string chinese() { return "zh_cn"; }
  static std::string english() { return "en_us"; }
  static std::string mandarin() { return "mandarin"; }
  static std::string cantonese() { return "cantonese"; }
  static std::string henanese() { return "henanese"; }

  const std::string& language() const { return language_; }
  void setLanguage(std::string language) { language_ = std::move(language); }
  const std::string& accent() const { return accent_; }
  void setAccent(std::string accent) { accent_ = std::move(accent); }

 private:
  VQDictationConfig() = default;
  std::string language_ = chinese();
  std::string accent_ = mandarin();
};

#include "input/VQDictationConfig.h"

VQDictationConfig& VQDictationConfig::sharedInstance() {
  static VQDictationConfig* config = new VQDictationConfig();  // lives for the process
  return *config;
}

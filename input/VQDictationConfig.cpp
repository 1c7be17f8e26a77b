/*
 * Builds the single config lazily and never deletes it; a client-stage process reset destroys and
 * reconstructs it in place, restoring both defaults.
 */
#include "input/VQDictationConfig.h"

#include "platform/base/ProcessReset.h"

VQDictationConfig& VQDictationConfig::sharedInstance() {
  static VQDictationConfig* config = [] {
    auto* made = new VQDictationConfig();  // lives for the process
    base::registerReset(base::ResetStage::Client, [made] {
      made->~VQDictationConfig();
      new (made) VQDictationConfig();
    });
    return made;
  }();
  return *config;
}

/*
 * Gives the process one hook set, built on first call; a client-stage reset destroys and rebuilds
 * it in place, emptying every hook.
 */
#include "core/login/VQLoginHooks.h"

#include "platform/base/ProcessReset.h"

VQLoginHooks& VQLoginHooks::shared() {
  static VQLoginHooks* hooks = [] {
    auto* made = new VQLoginHooks();  // lives for the process
    base::registerReset(base::ResetStage::Client, [made] {
      made->~VQLoginHooks();
      new (made) VQLoginHooks();
    });
    return made;
  }();
  return *hooks;
}

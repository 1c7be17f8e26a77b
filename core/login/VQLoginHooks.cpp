#include "core/login/VQLoginHooks.h"

VQLoginHooks& VQLoginHooks::shared() {
  static VQLoginHooks hooks;
  return hooks;
}

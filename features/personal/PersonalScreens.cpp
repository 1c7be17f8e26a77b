/*
 * Registers the "personal" feature module, whose setup call registers the me screens and then the
 * my-lists screens.
 */
#include "features/personal/PersonalScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/personal/PersonalRegistration.h"

namespace {

void registerPersonalScreens() {
  registerMeScreens();
  registerMyListsScreens();
}

}  // namespace

void registerPersonalModule() { registerFeatureModule({"personal", &registerPersonalScreens, {}}); }

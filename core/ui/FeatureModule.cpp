/*
 * Runs the module's screen registration when one is set, then registers each stored class in list
 * order.
 */
#include "core/ui/FeatureModule.h"

void registerFeatureModule(const FeatureModule& module) {
  if (module.registerScreens) module.registerScreens();
  for (const VQStoredClass& storedClass : module.storedClasses) VQRealmManager::registerStoredClass(storedClass);
}

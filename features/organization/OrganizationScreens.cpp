#include "features/organization/OrganizationScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/organization/VQOrganizationalStructureInfoDetailViewController.h"

void registerOrganizationScreens() { VQOrganizationalStructureInfoDetailViewController::registerScreen(); }

void registerOrganizationModule() { registerFeatureModule({"organization", &registerOrganizationScreens, {}}); }

/*
 * Registers the organisation feature. registerOrganizationModule adds a feature module named
 * "organization" whose screen step is registerOrganizationScreens, which registers each of the
 * five organisation screens in turn.
 */
#include "features/organization/OrganizationScreens.h"

#include "core/ui/FeatureModule.h"
#include "features/organization/VQMyBranchQRCodeViewController.h"
#include "features/organization/VQOrganizationHomeViewController.h"
#include "features/organization/VQOrganizationalStructureInfoDetailViewController.h"
#include "features/organization/VQOrganizationalStructureViewController.h"
#include "features/organization/VQUnitHomeViewController.h"

void registerOrganizationScreens() {
  VQOrganizationalStructureInfoDetailViewController::registerScreen();
  VQMyBranchQRCodeViewController::registerScreen();
  VQOrganizationalStructureViewController::registerScreen();
  VQUnitHomeViewController::registerScreen();
  VQOrganizationHomeViewController::registerScreen();
}

void registerOrganizationModule() { registerFeatureModule({"organization", &registerOrganizationScreens, {}}); }

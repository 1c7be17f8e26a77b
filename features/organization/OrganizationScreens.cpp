#include "features/organization/OrganizationScreens.h"

#include "features/organization/VQOrganizationalStructureInfoDetailViewController.h"

void registerOrganizationScreens() { VQOrganizationalStructureInfoDetailViewController::registerScreen(); }

#pragma once
// Registers the organisation feature's screens with the storyboard registry.

void registerOrganizationScreens();

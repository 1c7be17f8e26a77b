#pragma once
// The organisation feature's one registration (registerOrganizationModule): its screens
// (registerOrganizationScreens). It stores nothing on the device yet.

void registerOrganizationModule();

void registerOrganizationScreens();

#pragma once
// Registers the management feature's screens with the storyboard registry ("Manager").

void registerManagementScreens();

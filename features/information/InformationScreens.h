#pragma once
// Registers the information feature's screens with the storyboard registry ("Information").

void registerInformationScreens();

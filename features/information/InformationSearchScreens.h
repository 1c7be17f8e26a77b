#pragma once
// Registers the information search's screens ("Information") and the nibs of its rows and panel.
void registerInformationSearchScreens();

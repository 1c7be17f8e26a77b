#pragma once
// The interaction tab's module: the tab, the friend-circle home and feed, and the friend-circle
// screens the feed opens.
void registerInteractionScreens();
void registerInteractionModule();

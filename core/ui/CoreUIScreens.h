#pragma once
// Registers this module's screens and row layouts: the main tab bar ("Main" /
// "VQMainTabBarViewController"), the placeholder tab screens until their features register the
// real ones, the layouts of the common rows, and how web pages' JavaScript dialogs are answered. Call it once at start-up before the features'
// registrations, so that theirs replace the placeholders.
void registerCoreUIScreens();

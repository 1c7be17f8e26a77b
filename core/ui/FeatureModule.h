#pragma once
// Everything a feature module brings to the application, registered in one place: its screens and
// nibs (each screen's storyboard name and identifier are constants of its own header) and its
// stored classes with their migration steps. Each feature describes itself once, in its
// <Feature>Screens.cpp, and the application registers every feature at start-up, before the object
// store is opened. Core and the other features never name a feature's classes.
#include <functional>
#include <string>
#include <vector>

#include "core/store/VQRealmManager.h"

struct FeatureModule {
  std::string name;
  std::function<void()> registerScreens;
  std::vector<VQStoredClass> storedClasses;
};

// Registers the module's screens and stored classes; registering again replaces what it registered.
void registerFeatureModule(const FeatureModule& module);

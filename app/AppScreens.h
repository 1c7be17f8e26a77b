#pragma once
// One call that sets up the storyboard registry, the object store's classes and the hooks through
// which the lower layers reach the application: every module's screens (the shell's, the login's),
// every feature module (its screens and stored classes), and the login and navigation hooks. The
// application's start calls it before the object store is opened; tests that build screens without
// starting the application call it too. Calling it again is harmless.
void registerAppScreens();

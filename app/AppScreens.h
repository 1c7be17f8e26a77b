#pragma once
// One call that sets up the storyboard registry and the hooks through which the lower layers reach
// the application: every module's screens (the shell's, the login's, the features') and the login
// and navigation hooks. The application's start calls it; tests that build screens without starting
// the application call it too. Calling it again is harmless.
void registerAppScreens();

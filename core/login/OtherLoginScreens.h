#pragma once
// Registers the fingerprint unlock, the phone verification and the password reset under their names
// in the storyboard "Login". The application calls it once at start-up, after the login screens.
void registerOtherLoginScreens();

#pragma once
// Registers the login screens under their storyboard names and the agreement view's nib, and makes
// a "signed in elsewhere" reply end the login. The application calls it once at start-up.
void registerLoginScreens();

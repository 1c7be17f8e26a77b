#pragma once
// The console's restart: the running application ends the way a stopped process does (nobody is
// told, its screens, alerts and windows just go) and a new one launches on the same device folder.
// Stored data (keychain, settings, the object store) stays; what lived in memory only goes, above
// all the login state, so the new launch starts logged out.
//
// Process-wide objects of the platform stand-ins (the camera, the network switch, the clock) stay
// as they are: they stand for the phone, which does not restart with the app.
#include <optional>
#include <string>

namespace lumora_console {

// An error text when the new launch fails.
std::optional<std::string> relaunchApplication();

}  // namespace lumora_console

#pragma once
// The simulated phone's files: one device folder holding the application's sandbox (Documents,
// Library, Library/Caches, Library/Preferences, tmp), the keychain and the object database.
#include <filesystem>

namespace base {

class Device {
 public:
  // The device folder: set by setRoot, else $LUMORA_DEVICE, else the user's data folder
  // ($XDG_DATA_HOME or ~/.local/share)/lumora/device.
  static std::filesystem::path root();
  // Points the device at a folder and creates the sandbox folders in it.
  static void setRoot(const std::filesystem::path& folder);

  static std::filesystem::path home();         // the application's sandbox
  static std::filesystem::path documents();    // home/Documents
  static std::filesystem::path library();      // home/Library
  static std::filesystem::path caches();       // home/Library/Caches
  static std::filesystem::path preferences();  // home/Library/Preferences
  static std::filesystem::path tmp();          // home/tmp
  static std::filesystem::path keychain();     // the keychain's folder, outside the sandbox
};

}  // namespace base

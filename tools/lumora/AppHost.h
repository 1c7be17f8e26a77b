#pragma once
// The client on the simulated phone, as the console sees it: launching it, describing and drawing
// the screen, and the user's gestures (through the testing driver, which finds views by their text).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumora_console {

class AppHost {
 public:
  AppHost();
  ~AppHost();
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  // Starts the application (delegate, windows, launch screen). An error text when it cannot.
  std::optional<std::string> launch();
  // Ends the running application as a stopped process ends and launches it again (see AppRelaunch.h).
  std::optional<std::string> restart();

  // The top window's view tree, then the alerts and overlays above it.
  std::string describeScreen() const;
  // The key window drawn into a PNG file. An error text when it cannot be written.
  std::optional<std::string> writeShot(const std::filesystem::path& file) const;
  bool isOnScreen(const std::string& text) const;

  // Gestures; each answers an error text when there is nothing to act on.
  std::optional<std::string> tap(const std::string& text);
  // Into the field being edited; with none, into the first field of the top alert (the password
  // dialog's field shows no text to tap), which is tapped first.
  std::optional<std::string> type(const std::string& text);
  std::optional<std::string> pressReturn();
  std::optional<std::string> goBack();
  std::optional<std::string> selectTab(int index);
  std::optional<std::string> scroll(bool down);

  // The branch QR scan, started from the screen the user looks at, as a scan button would.
  std::optional<std::string> openQRScanner();
  // The addresses the application handed to the system to open, oldest first.
  std::vector<std::string> openedURLs() const;

  void enterBackground();
  void enterForeground();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumora_console

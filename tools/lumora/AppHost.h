#pragma once
// The client on the simulated phone, as the console sees it: launching it, describing and drawing
// the screen, and the user's gestures (through the testing driver, which finds views by their text).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace lumora_console {

class AppHost {
 public:
  AppHost();
  ~AppHost();
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  // Starts the application (delegate, windows, launch screen). An error text when it cannot.
  std::optional<std::string> launch();

  // The top window's view tree, then the alerts and overlays above it.
  std::string describeScreen() const;
  // The key window drawn into a PNG file. An error text when it cannot be written.
  std::optional<std::string> writeShot(const std::filesystem::path& file) const;
  bool isOnScreen(const std::string& text) const;

  // Gestures; each answers an error text when there is nothing to act on.
  std::optional<std::string> tap(const std::string& text);
  std::optional<std::string> type(const std::string& text);
  std::optional<std::string> pressReturn();
  std::optional<std::string> goBack();
  std::optional<std::string> selectTab(int index);
  std::optional<std::string> scroll(bool down);

  void enterBackground();
  void enterForeground();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumora_console

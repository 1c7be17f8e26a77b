#pragma once
// The command line of the lumora program.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lumora_console {

struct Options {
  // The simulated phone's folder; none: the user's data folder (or $LUMORA_DEVICE).
  std::optional<std::filesystem::path> device;
  // A new temporary device folder, removed when the program ends.
  bool freshDevice = false;
  // The servers; with neither given (here or in $LUMORA_API_BASE / $LUMORA_FILE_BASE) the demo
  // server runs inside the program on a free loopback port.
  std::optional<std::string> apiBase;
  std::optional<std::string> fileBase;
  // The demo server's port; none: any free port. Its branch QR pictures are made for whichever port
  // it runs on, so no script depends on this.
  std::optional<int> demoPort;
  // The phone's locale ("en_US"); none: the platform's default, Simplified Chinese.
  std::optional<std::string> locale;
  // Commands from a file instead of the console.
  std::optional<std::filesystem::path> script;
  // The gallery mode: a picture of each screen the session reaches, into this folder (Gallery.h).
  std::optional<std::filesystem::path> gallery;
  // At the end, print how long the launch took to its first screen and the peak memory.
  bool reportOnExit = false;
  bool showHelp = false;
};

struct OptionsError {
  std::string message;
};

// Parses argv[1...]; a bad or incomplete argument gives an error that names it.
std::variant<Options, OptionsError> parseOptions(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace lumora_console

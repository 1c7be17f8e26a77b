/*
 * Turns the program's arguments into an Options record, or into the first error found, and
 * supplies the usage text. parseOptions reads the arguments from left to right. An option that
 * takes a value consumes the next argument, so that value is never read as an option. Port and
 * locale values are checked by the helpers above. Conflicts between options and the URL schemes
 * are checked only after the loop, so the order on the command line does not matter for them.
 */
#include "tools/lumora/Options.h"

#include <cctype>

namespace lumora_console {

namespace {

// Accepts one to five ASCII digits and nothing else, so signs and spaces are refused. The length
// cap keeps port * 10 within int: "99999" parses to 99999 and is then refused at the range check,
// while "0" is accepted as 0.
std::optional<int> parsePort(const std::string& text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port > 65535) return std::nullopt;
  return port;
}

// A locale identifier: language, then region or script parts ("en_US", "zh_Hans_CN").
bool isLocaleIdentifier(const std::string& text) {
  // A leading separator is refused ("_US", "-en"), while "en_US" and "zh_Hans_CN" pass. The cast
  // to unsigned char keeps std::isalnum defined for bytes above 127.
  if (text.empty() || text.size() > 32 || text.front() == '_' || text.front() == '-') return false;
  for (char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  }
  return true;
}

}  // namespace

std::string usageText() {
  return "usage: lumora [--device DIR | --fresh-device] [--api-base URL] [--file-base URL] [--demo-port PORT]\n"
         "              [--locale ID] [--script FILE] [--gallery DIR] [--report-on-exit]\n"
         "  --device DIR      the simulated phone's folder (default: the user's data folder)\n"
         "  --fresh-device    a new temporary device folder, removed at the end\n"
         "  --api-base URL    the API server (default: the demo server, started inside)\n"
         "  --file-base URL   the file server (default: the demo server)\n"
         "  --demo-port PORT  the demo server's port (default: any free one; its branch QR pictures,\n"
         "                    /demo/branch-qr/CODE.png, are made for the port it runs on)\n"
         "  --locale ID       the phone's locale, such as en_US (default: zh_CN)\n"
         "  --script FILE     run the commands of FILE and exit; the status is 1 when one fails\n"
         "  --gallery DIR     after each command that brings up a screen not pictured yet, draw it into\n"
         "                    DIR and note its storyboard identifier and the line (DIR/screens.jsonl)\n"
         "  --report-on-exit  at the end, print the time from exec to the first screen and the peak RSS\n"
         "Without --script, commands are read from the console; type \"help\" for the list.\n";
}

std::variant<Options, OptionsError> parseOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Returns the next argument and moves i past it, so the loop resumes after the value. It
    // returns none at the end of the list or when the next argument is empty. Any other next
    // argument is taken as the value, so "--device --fresh-device" sets device to
    // "--fresh-device".
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return std::nullopt;
      return arguments[++i];
    };
    auto missing = [&] { return OptionsError{arg + " needs a value"}; };

    // A repeated option overwrites the earlier value, so the last one given wins.
    if (arg == "--device") {
      auto v = value();
      if (!v) return missing();
      options.device = *v;
    } else if (arg == "--fresh-device") {
      options.freshDevice = true;
    } else if (arg == "--api-base") {
      auto v = value();
      if (!v) return missing();
      options.apiBase = *v;
    } else if (arg == "--file-base") {
      auto v = value();
      if (!v) return missing();
      options.fileBase = *v;
    } else if (arg == "--demo-port") {
      auto v = value();
      if (!v) return missing();
      auto port = parsePort(*v);
      if (!port) return OptionsError{"not a port number: \"" + *v + "\""};
      options.demoPort = *port;
    } else if (arg == "--locale") {
      auto v = value();
      if (!v) return missing();
      if (!isLocaleIdentifier(*v)) return OptionsError{"not a locale identifier: \"" + *v + "\""};
      options.locale = *v;
    } else if (arg == "--script") {
      auto v = value();
      if (!v) return missing();
      options.script = *v;
    } else if (arg == "--gallery") {
      auto v = value();
      if (!v) return missing();
      options.gallery = *v;
    } else if (arg == "--report-on-exit") {
      options.reportOnExit = true;
    } else if (arg == "--help" || arg == "-h") {
      options.showHelp = true;
    } else {
      return OptionsError{"unknown argument \"" + arg + "\""};
    }
  }
  // Checked here rather than in the branches so that either order of the two flags is refused.
  if (options.device && options.freshDevice) return OptionsError{"--device and --fresh-device exclude each other"};
  // Only the command-line servers are seen here; main refuses --demo-port against the environment
  // variables separately.
  if (options.demoPort && (options.apiBase || options.fileBase))
    return OptionsError{"--demo-port is for the demo server, which --api-base and --file-base replace"};
  for (const auto* url : {&options.apiBase, &options.fileBase}) {
    if (*url && url->value().rfind("http://", 0) != 0 && url->value().rfind("https://", 0) != 0)
      return OptionsError{"not an http(s) address: \"" + url->value() + "\""};
  }
  return options;
}

}  // namespace lumora_console

#pragma once
// The console's commands: one table, each with its arguments and help text.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/lumora/CommandResult.h"

namespace lumora_console {

class AppHost;
class DemoHost;

// What the commands act on.
struct CommandContext {
  AppHost& app;
  DemoHost* demo;  // none when the program talks to other servers
  std::ostream& out;
};

struct Command {
  std::string name;
  std::string arguments;  // as shown in the help, e.g. "TEXT" or "[down|up]"
  std::string help;
  std::function<CommandResult(CommandContext&, const std::string& argument)> run;
  // The argument as typed after the one space that ends the name (spaces count), not trimmed.
  bool keepsSpaces = false;
};

const std::vector<Command>& commandTable();
// The command of that name, or none.
const Command* findCommand(const std::string& name);
void printHelp(std::ostream& out);

}  // namespace lumora_console

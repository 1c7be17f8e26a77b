#include "tools/lumora/Commands.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <ostream>

#include "platform/base/Value.h"
#include "platform/net/Reachability.h"
#include "platform/services/Biometrics.h"
#include "platform/services/Push.h"
#include "tools/lumora/AppHost.h"
#include "tools/lumora/DemoHost.h"

namespace lumora_console {

namespace {

// How long the run loop turns after a gesture before the next command: long enough for a push
// or pop transition and a reply from the loopback server.
constexpr double kSettleAfterGesture = 0.6;
constexpr double kSettleAfterTyping = 0.1;
constexpr double kLongestWait = 3600;

std::optional<double> parseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

CommandResult fromError(const std::optional<std::string>& error, double settle) {
  return error ? CommandResult::failed(*error) : CommandResult::done(settle);
}

CommandResult needs(const std::string& what) { return CommandResult::failed("missing " + what); }

CommandResult runTap(CommandContext& c, const std::string& text) {
  if (text.empty()) return needs("the text to tap");
  return fromError(c.app.tap(text), kSettleAfterGesture);
}

CommandResult runType(CommandContext& c, const std::string& text) {
  if (text.empty()) return needs("the text to type");
  return fromError(c.app.type(text), kSettleAfterTyping);
}

CommandResult runTab(CommandContext& c, const std::string& argument) {
  auto number = parseNumber(argument);
  if (!number || *number < 1 || std::floor(*number) != *number) return CommandResult::failed("tab wants a number from 1");
  return fromError(c.app.selectTab(static_cast<int>(*number) - 1), kSettleAfterGesture);
}

CommandResult runScroll(CommandContext& c, const std::string& argument) {
  if (argument.empty() || argument == "down") return fromError(c.app.scroll(true), kSettleAfterGesture);
  if (argument == "up") return fromError(c.app.scroll(false), kSettleAfterGesture);
  return CommandResult::failed("scroll goes down or up, not \"" + argument + "\"");
}

CommandResult runWait(CommandContext&, const std::string& argument) {
  auto seconds = parseNumber(argument);
  if (!seconds || *seconds < 0 || *seconds > kLongestWait)
    return CommandResult::failed("wait wants a number of seconds from 0 to 3600");
  return CommandResult::done(*seconds);
}

CommandResult runPush(CommandContext& c, const std::string& argument) {
  if (argument.empty()) return needs("the notification as JSON");
  base::Value payload = base::Value::parse(argument, nullptr, false);
  if (payload.is_discarded()) return CommandResult::failed("the notification is not JSON: " + argument);
  if (!payload.is_object()) return CommandResult::failed("the notification must be a JSON object");
  if (!services::Push::shared().deliverIncoming(payload))
    return CommandResult::failed("nobody took the notification");
  return CommandResult::done(kSettleAfterGesture);
}

CommandResult runNet(CommandContext& c, const std::string& argument) {
  if (argument != "on" && argument != "off") return CommandResult::failed("net is off or on");
  net::Reachability::shared().setNetworkEnabled(argument == "on");
  c.out << "network " << argument << "\n";
  return CommandResult::done(kSettleAfterTyping);
}

CommandResult runBiometric(CommandContext& c, const std::string& argument) {
  using services::Biometrics;
  Biometrics::Answer answer;
  if (argument == "ok") answer = Biometrics::Answer::succeed();
  else if (argument == "cancel") answer = Biometrics::Answer::cancel();
  else if (argument == "fallback") answer = Biometrics::Answer::fallback();
  else if (argument == "fail") answer = Biometrics::Answer::fail();
  else return CommandResult::failed("biometric is ok, cancel, fallback or fail");
  const bool answered = Biometrics::shared().respond(answer);
  c.out << (answered ? "answered the fingerprint dialog" : "no fingerprint dialog open: the answer waits for the next one")
        << "\n";
  return CommandResult::done(kSettleAfterGesture);
}

CommandResult runExpect(CommandContext& c, const std::string& text) {
  if (text.empty()) return needs("the text to expect");
  if (!c.app.isOnScreen(text)) return CommandResult::failed("\"" + text + "\" is not on screen");
  return CommandResult::done();
}

CommandResult runShot(CommandContext& c, const std::string& file) {
  if (file.empty()) return needs("the file name (FILE.png)");
  if (auto error = c.app.writeShot(file)) return CommandResult::failed(*error);
  c.out << "wrote " << file << "\n";
  return CommandResult::done();
}

CommandResult runKick(CommandContext& c, const std::string&) {
  if (!c.demo) return CommandResult::failed("kick needs the demo server (the program talks to other servers)");
  if (auto error = c.demo->kick()) return CommandResult::failed(*error);
  c.out << "the demo account is now signed in elsewhere\n";
  return CommandResult::done();
}

std::vector<Command> makeTable() {
  auto noArgument = [](auto action) {
    return [action](CommandContext& c, const std::string& argument) {
      if (!argument.empty()) return CommandResult::failed("this command takes no argument");
      return action(c);
    };
  };
  return {
      {"screen", "", "print the top window's view tree, then the alerts and overlays on top",
       noArgument([](CommandContext& c) {
         c.out << c.app.describeScreen();
         return CommandResult::done();
       })},
      {"shot", "FILE.png", "draw the key window into a PNG file", runShot},
      {"tap", "TEXT", "tap the view that shows TEXT", runTap},
      {"type", "TEXT", "type TEXT into the field being edited", runType},
      {"return", "", "press the keyboard's return key",
       noArgument([](CommandContext& c) { return fromError(c.app.pressReturn(), kSettleAfterGesture); })},
      {"back", "", "go back one screen (the navigation bar's back button)",
       noArgument([](CommandContext& c) { return fromError(c.app.goBack(), kSettleAfterGesture); })},
      {"tab", "N", "select the N-th tab of the tab bar (1 is the first)", runTab},
      {"scroll", "[down|up]", "scroll the front-most scroll view by a screen", runScroll},
      {"expect", "TEXT", "fail unless TEXT is on screen", runExpect},
      {"wait", "SECONDS", "let the app run for that long (timers, replies, animations)", runWait},
      {"push", "JSON", "deliver a remote notification with this payload", runPush},
      {"net", "off|on", "switch the phone's network off or on", runNet},
      {"biometric", "ok|cancel|fallback|fail", "answer the fingerprint dialog (now, or the next one)", runBiometric},
      {"background", "", "send the app to the background",
       noArgument([](CommandContext& c) {
         c.app.enterBackground();
         return CommandResult::done(kSettleAfterTyping);
       })},
      {"foreground", "", "bring the app back to the foreground",
       noArgument([](CommandContext& c) {
         c.app.enterForeground();
         return CommandResult::done(kSettleAfterGesture);
       })},
      {"kick", "", "sign the demo account in elsewhere (the next request is answered 1003)", runKick},
      {"help", "", "list the commands",
       noArgument([](CommandContext& c) {
         printHelp(c.out);
         return CommandResult::done();
       })},
      {"quit", "", "end the session", noArgument([](CommandContext&) { return CommandResult::quit(); })},
  };
}

}  // namespace

const std::vector<Command>& commandTable() {
  static const std::vector<Command> table = makeTable();
  return table;
}

const Command* findCommand(const std::string& name) {
  for (const auto& command : commandTable())
    if (command.name == name) return &command;
  return nullptr;
}

void printHelp(std::ostream& out) {
  for (const auto& command : commandTable()) {
    const std::string head = command.arguments.empty() ? command.name : command.name + " " + command.arguments;
    out << "  " << std::left << std::setw(34) << head << command.help << "\n";
  }
}

}  // namespace lumora_console

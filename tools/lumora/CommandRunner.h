#pragma once
// Runs console lines one after another on the main thread. `wait` holds the next line back on a
// timer, so the run loop keeps turning meanwhile: replies arrive, timers fire, animations end
// (other commands let the app settle themselves, see AppHost.h). Interactive sessions print the
// prompt and carry on after a failure; a script stops at its first failure with status 1.
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "tools/lumora/CommandResult.h"

namespace lumora_console {

struct CommandContext;

class CommandRunner {
 public:
  enum class Mode { Interactive, Script };

  struct Line {
    std::string text;
    std::string source;  // the script's name, for messages; empty on the console
    int number = 0;
  };

  // `promptEndsLine`: the prompt is a line of its own, for a program that reads the output by lines
  // (the input is no terminal).
  CommandRunner(CommandContext& context, Mode mode, std::ostream& out, std::ostream& err, bool promptEndsLine = false);

  // Called once with the exit status when the session ends (quit, end of input, or a script's
  // failure).
  void setFinishedHandler(std::function<void(int status)> handler) { finished_ = std::move(handler); }
  // Called after each command that went well, after its wait (the gallery looks at the screen
  // then); an error text fails the line as a failing command would.
  void setAfterCommandHandler(std::function<std::optional<std::string>(const Line&)> handler) {
    afterCommand_ = std::move(handler);
  }

  // Main thread only.
  void start();
  void enqueue(Line line);
  // No more lines will come: the session ends once the queued ones have run.
  void endOfInput();

  bool isFinished() const { return done_; }

 private:
  void runQueued();
  void runLine(const Line& line);
  // Reports the line's failure; false when the session ends with it (a script).
  bool failed(const Line& line, const std::string& message);
  // The after-command handler on a line that went well; false when the session ended.
  bool afterCommand(const Line& line);
  void finish(int status);
  void prompt();

  CommandContext& context_;
  Mode mode_;
  bool promptEndsLine_;
  std::ostream& out_;
  std::ostream& err_;
  std::deque<Line> queue_;
  std::function<void(int)> finished_;
  std::function<std::optional<std::string>(const Line&)> afterCommand_;
  bool waiting_ = false;
  bool inputEnded_ = false;
  bool done_ = false;
  bool running_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Splits a line into the command's name and its argument: the rest, trimmed; with `keepSpaces`,
// the rest after the one space or tab that ends the name, as typed.
std::pair<std::string, std::string> splitCommandLine(const std::string& line, bool keepSpaces = false);

}  // namespace lumora_console

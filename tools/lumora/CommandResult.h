#pragma once
// What a console command answers: done (for `wait`, once the run loop has run for a while), failed
// with a message, or the end of the session.
#include <string>

namespace lumora_console {

struct CommandResult {
  enum class Kind { Done, Failed, Quit };

  Kind kind = Kind::Done;
  std::string message;     // why it failed
  double waitSeconds = 0;  // how long the run loop runs before the next command

  static CommandResult done(double waitSeconds = 0) { return {Kind::Done, {}, waitSeconds}; }
  static CommandResult failed(std::string message) { return {Kind::Failed, std::move(message), 0}; }
  static CommandResult quit() { return {Kind::Quit, {}, 0}; }

  bool ok() const { return kind != Kind::Failed; }
};

}  // namespace lumora_console

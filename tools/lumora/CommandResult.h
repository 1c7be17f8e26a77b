#pragma once
// What a console command answers: done (perhaps after letting the app settle for a moment), failed
// with a message, waiting on the run loop for a while, or the end of the session.
#include <string>

namespace lumora_console {

struct CommandResult {
  enum class Kind { Done, Failed, Quit };

  Kind kind = Kind::Done;
  std::string message;     // why it failed
  double waitSeconds = 0;  // how long the run loop runs before the next command

  static CommandResult done(double settleSeconds = 0) { return {Kind::Done, {}, settleSeconds}; }
  static CommandResult failed(std::string message) { return {Kind::Failed, std::move(message), 0}; }
  static CommandResult quit() { return {Kind::Quit, {}, 0}; }

  bool ok() const { return kind != Kind::Failed; }
};

}  // namespace lumora_console

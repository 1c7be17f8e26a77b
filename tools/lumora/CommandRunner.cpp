#include "tools/lumora/CommandRunner.h"

#include <ostream>

#include "platform/base/IdleTimeSkip.h"
#include "platform/base/RunLoop.h"
#include "platform/base/RunLoopTurns.h"
#include "platform/base/Strings.h"
#include "platform/base/Timer.h"
#include "tools/lumora/Commands.h"

namespace lumora_console {

std::pair<std::string, std::string> splitCommandLine(const std::string& line, bool keepSpaces) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return {"", ""};
  const size_t space = line.find_first_of(" \t", start);
  if (space == std::string::npos) return {base::trimming(line), ""};
  const std::string rest = line.substr(space + 1);
  return {line.substr(start, space - start), keepSpaces ? rest : base::trimming(rest)};
}

CommandRunner::CommandRunner(CommandContext& context, Mode mode, std::ostream& out, std::ostream& err,
                             bool promptEndsLine)
    : context_(context), mode_(mode), promptEndsLine_(promptEndsLine), out_(out), err_(err) {}

void CommandRunner::start() {
  prompt();
  runQueued();
}

void CommandRunner::enqueue(Line line) {
  if (done_) return;
  queue_.push_back(std::move(line));
  runQueued();
}

void CommandRunner::endOfInput() {
  inputEnded_ = true;
  runQueued();
}

void CommandRunner::prompt() {
  if (mode_ == Mode::Interactive && !done_) out_ << (promptEndsLine_ ? "> \n" : "> ") << std::flush;
}

void CommandRunner::runQueued() {
  // A command may pump the run loop (and so reach here again): run one line at a time.
  if (running_) return;
  running_ = true;
  while (!done_ && !waiting_ && !queue_.empty()) {
    Line line = std::move(queue_.front());
    queue_.pop_front();
    runLine(line);
  }
  running_ = false;
  if (!done_ && !waiting_ && queue_.empty() && inputEnded_) {
    if (mode_ == Mode::Interactive && !promptEndsLine_) out_ << "\n";
    finish(0);
  }
}

void CommandRunner::runLine(const Line& line) {
  const auto name = splitCommandLine(line.text).first;
  if (name.empty()) {
    prompt();
    return;
  }
  if (mode_ == Mode::Script) out_ << "> " << line.text << "\n";

  CommandResult result;
  if (const Command* command = findCommand(name)) {
    // Each command is a turn of its own, named by its line; the touches it sends and the app's
    // launch a restart runs are turns of their own again.
    base::TimedTurn turn("console: " + base::trimming(line.text));
    result = command->run(context_, splitCommandLine(line.text, command->keepsSpaces).second);
  } else {
    result = CommandResult::failed("unknown command \"" + name + "\" (type \"help\" for the list)");
  }
  out_ << std::flush;

  switch (result.kind) {
    case CommandResult::Kind::Quit:
      finish(0);
      return;
    case CommandResult::Kind::Failed:
      if (!failed(line, result.message)) return;
      prompt();
      return;
    case CommandResult::Kind::Done:
      break;
  }

  if (result.waitSeconds > 0) {
    waiting_ = true;
    std::weak_ptr<bool> alive = alive_;
    auto timer = base::RunLoop::main().after(result.waitSeconds, [this, alive, line] {
      // On a turn of its own: the after-command handler may turn the loop, which would fire this
      // timer again while it runs.
      base::RunLoop::main().post([this, alive, line] {
        if (alive.expired()) return;
        // Still waiting while the handler lets the app run: lines typed meanwhile queue up.
        if (!afterCommand(line)) return;
        waiting_ = false;
        prompt();
        runQueued();
      });
    });
    // The app runs that long on its clock; the time it would spend idle meanwhile is skipped.
    base::idle_time::skipUntil(timer->fireDate());
    return;
  }
  if (!afterCommand(line)) return;
  prompt();
}

bool CommandRunner::failed(const Line& line, const std::string& message) {
  std::string where = line.source.empty() ? "" : line.source + ":" + std::to_string(line.number) + ": ";
  err_ << "error: " << where << message << std::endl;
  if (mode_ == Mode::Script) {
    finish(1);
    return false;
  }
  return true;
}

bool CommandRunner::afterCommand(const Line& line) {
  if (!afterCommand_) return true;
  const auto error = afterCommand_(line);
  out_ << std::flush;
  return !error || failed(line, *error);
}

void CommandRunner::finish(int status) {
  if (done_) return;
  done_ = true;
  queue_.clear();
  if (finished_) finished_(status);
}

}  // namespace lumora_console

/*
 * A detached thread reads standard input line by line, posts each line to the main run loop, and
 * posts `onEnd` once input ends or fails.
 */
#include "tools/lumora/ConsoleInput.h"

#include <iostream>
#include <thread>

#include "platform/base/RunLoop.h"

namespace lumora_console {

void readConsoleLines(std::function<void(std::string line)> onLine, std::function<void()> onEnd) {
  std::thread([onLine = std::move(onLine), onEnd = std::move(onEnd)] {
    std::string line;
    while (std::getline(std::cin, line)) {
      // Drops a trailing carriage return so that "help\r\n" arrives as "help".
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The line is copied into the task because `line` is overwritten by the next read before the
      // main queue runs it.
      base::RunLoop::main().post([onLine, line] { onLine(line); });
    }
    base::RunLoop::main().post(onEnd);
  }).detach();
}

}  // namespace lumora_console

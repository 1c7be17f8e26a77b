/*
 * Reads a script into command lines, numbering each by its place in the file so that skipped blank
 * and "#" lines still count.
 */
#include "tools/lumora/ScriptFile.h"

#include <fstream>

#include "platform/base/Strings.h"

namespace lumora_console {

std::optional<std::vector<CommandRunner::Line>> readScript(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::vector<CommandRunner::Line> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    // Drops the carriage return of CRLF files before trimming.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string trimmed = base::trimming(text);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    // As written: a command may keep the spaces of its argument.
    lines.push_back({text, path.filename().string(), number});
  }
  // Separates a read failure from reaching the end of the file.
  if (in.bad()) return std::nullopt;
  return lines;
}

}  // namespace lumora_console

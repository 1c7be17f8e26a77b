/*
 * Keeps a process-wide registry of named storyboards, each mapping screen identifiers to factories
 * plus an initial identifier, filled by registerScreen and setInitialScreen. instantiate looks a
 * screen up and calls its factory, printing misses to stderr and returning null, and passes each
 * non-null result to the single installed observer.
 */
#include "platform/ui/Storyboard.h"

#include <cstdio>
#include <map>

namespace ui {
namespace {

struct Board {
  std::map<std::string, Storyboard::Factory> screens;
  std::string initial;
};

std::map<std::string, Board>& boards() {
  // A function-local static, so registrations from other static initialisers find it already
  // built.
  static auto* registry = new std::map<std::string, Board>;  // lives for the process
  return *registry;
}

Storyboard::InstantiationObserver& currentObserver() {
  static auto* current = new Storyboard::InstantiationObserver;  // lives for the process
  return *current;
}

}  // namespace

void Storyboard::registerScreen(const std::string& storyboard, const std::string& identifier, Factory factory) {
  // The first mention creates the storyboard; registering an identifier again replaces its
  // factory.
  boards()[storyboard].screens[identifier] = std::move(factory);
}

void Storyboard::setInitialScreen(const std::string& storyboard, const std::string& identifier) {
  boards()[storyboard].initial = identifier;
}

std::shared_ptr<ViewController> Storyboard::instantiate(const std::string& storyboard, const std::string& identifier) {
  auto board = boards().find(storyboard);
  if (board == boards().end()) {
    std::fprintf(stderr, "ui: no storyboard named \"%s\"\n", storyboard.c_str());
    return nullptr;
  }
  auto screen = board->second.screens.find(identifier);
  // A registered but empty factory counts as missing.
  if (screen == board->second.screens.end() || !screen->second) {
    std::fprintf(stderr, "ui: storyboard \"%s\" has no screen \"%s\"\n", storyboard.c_str(), identifier.c_str());
    return nullptr;
  }
  auto made = screen->second();
  // The observer hears only of screens actually made.
  if (made && currentObserver()) currentObserver()(storyboard, identifier, made);
  return made;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitial(const std::string& storyboard) {
  auto board = boards().find(storyboard);
  // An initial identifier never set (empty) is an error.
  if (board == boards().end() || board->second.initial.empty()) {
    std::fprintf(stderr, "ui: storyboard \"%s\" has no initial screen\n", storyboard.c_str());
    return nullptr;
  }
  return instantiate(storyboard, board->second.initial);
}

bool Storyboard::exists(const std::string& storyboard, const std::string& identifier) {
  auto board = boards().find(storyboard);
  // An identifier counts here even if its factory is empty.
  return board != boards().end() && board->second.screens.count(identifier) > 0;
}

std::vector<std::string> Storyboard::identifiers(const std::string& storyboard) {
  std::vector<std::string> ids;
  auto board = boards().find(storyboard);
  if (board == boards().end()) return ids;
  // In sorted order, as the map keeps them.
  for (const auto& [id, factory] : board->second.screens) ids.push_back(id);
  return ids;
}

std::vector<std::string> Storyboard::names() {
  std::vector<std::string> names;
  for (const auto& [name, board] : boards())
    if (!board.screens.empty()) names.push_back(name);
  return names;
}

void Storyboard::setInstantiationObserver(InstantiationObserver observer) {
  // Replaces the previous observer; an empty function turns reporting off.
  currentObserver() = std::move(observer);
}

}  // namespace ui

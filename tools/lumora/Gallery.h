#pragma once
// The console's gallery mode (--gallery FOLDER): after each command, when the screen on top (or a
// screen shown inside it or around it) is one this run has not pictured yet, the app settles and the
// screen is drawn into FOLDER, noted in FOLDER/screens.jsonl with the registered screen it is
// (storyboard and identifier, as the storyboard made it) and the script line that reached it, and
// "offline" when the phone's network was switched off then.
// FOLDER/registered.json lists every registered screen. scripts/gallery.py gathers the runs into
// one page.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "tools/lumora/CommandRunner.h"

namespace ui {
class ViewController;
}

namespace lumora_console {

class AppHost;

class GalleryRecorder {
 public:
  // A screen as the gallery names it: its storyboard pair when a storyboard made it, and its class.
  struct ScreenName {
    std::string storyboard;
    std::string identifier;
    std::string className;
    bool registered() const { return !identifier.empty(); }
    // "Storyboard Identifier", as `open` takes it, or the class of a screen made without a storyboard.
    std::string key() const { return registered() ? storyboard + " " + identifier : className; }
  };

  // Makes the folder and starts noting what the storyboards make: before the launch, which makes
  // the first screens. The error text when the folder cannot be made.
  static std::unique_ptr<GalleryRecorder> start(const std::filesystem::path& folder, AppHost& app, std::string& error);
  // Lists the registered screens in the folder: after the launch, which registers them.
  std::optional<std::string> listRegisteredScreens();
  ~GalleryRecorder();
  GalleryRecorder(const GalleryRecorder&) = delete;
  GalleryRecorder& operator=(const GalleryRecorder&) = delete;

  // After a command (after its wait, for `wait`): pictures what shows when it is new to this run.
  // An error text when the picture or its note cannot be written.
  std::optional<std::string> look(const CommandRunner::Line& line);

  ScreenName nameOf(const ui::ViewController& screen) const;

 private:
  struct Made {
    std::weak_ptr<ui::ViewController> screen;
    ScreenName name;
  };

  // What shows: the screen on top, the containers around it and the screens shown inside it (its
  // children, and screens a storyboard made whose views lie in it).
  struct OnScreen {
    std::shared_ptr<ui::ViewController> top;
    std::vector<std::shared_ptr<ui::ViewController>> around;
  };

  GalleryRecorder(std::filesystem::path folder, AppHost& app);
  OnScreen onScreen() const;
  void noteMade(const std::string& storyboard, const std::string& identifier,
                const std::shared_ptr<ui::ViewController>& screen);

  std::filesystem::path folder_;
  AppHost& app_;
  // The screens the storyboards made, while they live.
  std::map<const ui::ViewController*, Made> made_;
  // A class made as one pair only names screens of that class made without a storyboard too; a
  // class made as several (navigation screens) has no entry.
  std::map<std::type_index, std::optional<ScreenName>> byClass_;
  // The storyboard of each identifier registered in one only.
  std::map<std::string, std::optional<std::string>> byIdentifier_;
  size_t madeSinceSweep_ = 0;
  std::set<std::string> pictured_;
  int pictures_ = 0;
};

}  // namespace lumora_console
